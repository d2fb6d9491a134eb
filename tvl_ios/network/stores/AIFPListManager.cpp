/*
 * Reads and writes property lists, and plain text, in the app's library directory under
 * "<name>.plist", and looks up read-only lists in the main bundle. Names must be single plain
 * names, and any other name gives an empty path, which every operation treats as failure or null.
 * A manager instance holds one list in listData_ and saves it back to the library.
 */
#include "tvl_ios/network/stores/AIFPListManager.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/bundle.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/property_list.h"

namespace fs = std::filesystem;

namespace {

// Rejects empty names and names with '/', ".." or NUL, so the path stays one file in the
// directory; "a/b" yields "".
bool isPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos &&
         name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

// A missing path or an unreadable file gives a null value rather than an error.
base::Value readOrNull(const std::string& path) {
  if (path.empty()) return base::Value();
  std::optional<base::Value> value = base::readPropertyList(path);
  return value ? std::move(*value) : base::Value();
}

std::string bundlePath(const std::string& fileName) {
  if (!isPlainName(fileName)) return "";
  return base::Bundle::mainBundle().pathForResource(fileName, "plist").value_or("");
}

bool writeList(const std::string& path, const base::Value& value) {
  // Only arrays and objects are written; any other value returns false without touching the file,
  // which is written owner-only (0600).
  if (path.empty() || !(value.is_array() || value.is_object())) return false;
  std::string error;
  if (!base::writePropertyList(path, value, 0600, &error)) {
    base::logLine(base::LogLevel::kError, "Error saving plist: " + error);
    return false;
  }
  return true;
}

}  // namespace

// listData_ is always allocated, so setListData and save can dereference it.
AIFPListManager::AIFPListManager() : listData_(std::make_unique<base::Value>()) {}

AIFPListManager::AIFPListManager(std::string fileName, bool isBundle)
    : fileName_(std::move(fileName)),
      isBundle_(isBundle),
      listData_(std::make_unique<base::Value>()) {
  *listData_ = readOrNull(isBundle_ ? bundlePath(fileName_) : libraryPath(fileName_));
}

AIFPListManager::~AIFPListManager() = default;

std::unique_ptr<AIFPListManager> AIFPListManager::initWithFileNameAutoCreate(
    const std::string& fileName) {
  auto manager = std::make_unique<AIFPListManager>();
  manager->fileName_ = fileName;
  std::string path = libraryPath(fileName);
  std::error_code ec;
  // A missing file is first created empty; the list data is then whatever reading gives, null when
  // it cannot be read as a list.
  if (!path.empty() && !fs::exists(path, ec)) base::writeFileAtomically(path, "");
  *manager->listData_ = readOrNull(path);
  return manager;
}

void AIFPListManager::setListData(const base::Value& listData) {
  *listData_ = listData;
}

bool AIFPListManager::save() {
  // Always writes to the library, even for a manager that read from the bundle.
  return writeList(libraryPath(fileName_), *listData_);
}

bool AIFPListManager::saveData(const base::Value& value, const std::string& fileName) {
  // Written over the old file in one step, never deleted first: a list that cannot be written
  // leaves the stored one in place.
  return writeList(libraryPath(fileName), value);
}

base::Value AIFPListManager::loadDataWithFileName(const std::string& fileName) {
  // A library copy takes precedence over the bundle's.
  if (isExistWithFileNameInLibrary(fileName)) return readOrNull(libraryPath(fileName));
  return readOrNull(bundlePath(fileName));
}

bool AIFPListManager::deletePlistFile(const std::string& fileName) {
  std::string path = libraryPath(fileName);
  if (path.empty()) return false;
  std::error_code ec;
  fs::remove(path, ec);
  // A file that was already absent counts as deleted: remove reports no error, and the file does
  // not exist.
  return !ec && !fs::exists(path, ec);
}

bool AIFPListManager::isExistWithFileNameInLibrary(const std::string& fileName) {
  std::string path = libraryPath(fileName);
  std::error_code ec;
  // Only a regular file counts; a directory named "<name>.plist" does not.
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool AIFPListManager::isExistWithFileNameInBundle(const std::string& fileName) {
  return !bundlePath(fileName).empty();
}

bool AIFPListManager::saveString(const std::string& text, const std::string& fileName) {
  std::string path = libraryPath(fileName);
  return !path.empty() && base::writeFileAtomically(path, text);
}

std::string AIFPListManager::loadStringWithFileName(const std::string& fileName) {
  std::string path = libraryPath(fileName);
  if (path.empty()) return "";
  // A missing or unreadable file reads as "".
  return base::readFile(path).value_or("");
}

std::string AIFPListManager::libraryPath(const std::string& fileName) {
  if (!isPlainName(fileName)) return "";
  // For example, "config" maps to <library>/config.plist.
  return (fs::path(base::AppDirectories::library()) / (fileName + ".plist")).string();
}
