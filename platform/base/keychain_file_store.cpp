/*
 * Keeps keychain items in one property-list dictionary, service to account to data, and rewrites
 * the whole file on every change. Each of write, read, remove and items() loads the file afresh
 * through load() and works on that in-memory Value, so nothing but the directory is kept between
 * calls. write and remove then hand the whole object back to store(). An unreadable file makes
 * those four methods report an I/O error (items(): nullopt) rather than treat the store as empty,
 * and nothing is written over it.
 */
#include "platform/base/keychain_file_store.h"

#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/property_list.h"
#include "platform/base/value.h"

namespace base {
namespace {

namespace fs = std::filesystem;

constexpr const char* kItemsFile = "items.plist";

// Creates the directory when missing and narrows it to the owner.
bool ensureDirectory(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // Errors from create_directories are swallowed into ec; success is judged by whether a directory
  // is there afterwards, so one that already existed passes too.
  if (!fs::is_directory(dir, ec)) return false;
  // chmod runs on every call, so an existing directory with looser permissions is narrowed to 0700
  // as well, and a failing chmod fails the whole store().
  return ::chmod(dir.c_str(), 0700) == 0;
}

std::string itemsPath(const std::string& dir) {
  return (fs::path(dir) / kItemsFile).string();
}

// The stored items, {service: {account: data}}; nullopt when the file exists but is unreadable
// (never overwritten then, so a damaged store is not silently emptied).
std::optional<Value> load(const std::string& dir) {
  std::string path = itemsPath(dir);
  std::error_code ec;
  // A missing file is an empty store, not an error; the first successful write creates it.
  if (!fs::exists(path, ec)) return Value::object();
  std::string error;
  auto items = readPropertyList(path, &error);
  // A file that parses but whose top level is not a dictionary counts as damaged too.
  if (!items || !items->is_object()) {
    logLine(LogLevel::kError, "keychain: unreadable store " + path);
    return std::nullopt;
  }
  return items;
}

bool store(const std::string& dir, const Value& items) {
  std::string error;
  // The directory is checked and narrowed before each write, and 0600 is passed as the file's
  // mode.
  if (!ensureDirectory(dir) || !writePropertyList(itemsPath(dir), items, 0600, &error)) {
    logLine(LogLevel::kError, "keychain: cannot write the store in " + dir);
    return false;
  }
  return true;
}

const Value* findItem(const Value& items, const std::string& service, const std::string& account) {
  auto s = items.find(service);
  // A service entry that is not a dictionary is treated as holding no accounts.
  if (s == items.end() || !s->is_object()) return nullptr;
  auto a = s->find(account);
  return a == s->end() ? nullptr : &*a;
}

}  // namespace

KeychainStatus KeychainFileStore::write(const std::string& service, const std::string& account,
                                        const std::string& secret, Mode mode) {
  auto items = load(dir_);
  if (!items) return KeychainStatus::kIoError;
  bool exists = findItem(*items, service, account) != nullptr;
  // kAdd refuses an existing item and kUpdate a missing one; kSet passes both checks and creates
  // or replaces.
  if (mode == Mode::kAdd && exists) return KeychainStatus::kDuplicateItem;
  if (mode == Mode::kUpdate && !exists) return KeychainStatus::kItemNotFound;
  // A service entry that is missing, or present but not a dictionary, is replaced by an empty
  // dictionary so the account can be set beneath it.
  if (!(*items)[service].is_object()) (*items)[service] = Value::object();
  (*items)[service][account] = dataValue(std::string_view(secret));
  return store(dir_, *items) ? KeychainStatus::kSuccess : KeychainStatus::kIoError;
}

std::optional<std::string> KeychainFileStore::read(const std::string& service,
                                                   const std::string& account,
                                                   KeychainStatus* status) {
  auto items = load(dir_);
  const Value* item = items ? findItem(*items, service, account) : nullptr;
  // An item whose value is not data (dataOfValue gives nullopt) reads as not found rather than as
  // an error.
  auto bytes = item ? dataOfValue(*item) : std::nullopt;
  // An unreadable store and a missing item both return nullopt; only status tells them apart, as
  // kIoError versus kItemNotFound.
  if (status) {
    *status = !items ? KeychainStatus::kIoError
                     : (bytes ? KeychainStatus::kSuccess : KeychainStatus::kItemNotFound);
  }
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

KeychainStatus KeychainFileStore::remove(const std::string& service, const std::string& account) {
  auto items = load(dir_);
  if (!items) return KeychainStatus::kIoError;
  if (!findItem(*items, service, account)) return KeychainStatus::kItemNotFound;
  (*items)[service].erase(account);
  // A service left with no accounts is dropped, so the file keeps no empty dictionaries.
  if ((*items)[service].empty()) items->erase(service);
  return store(dir_, *items) ? KeychainStatus::kSuccess : KeychainStatus::kIoError;
}

std::optional<std::vector<KeychainItem>> KeychainFileStore::items() const {
  auto items = load(dir_);
  if (!items) return std::nullopt;
  std::vector<KeychainItem> out;
  for (const auto& [service, accounts] : items->items()) {
    // Service entries that are not dictionaries, and accounts whose value is not data, are
    // skipped, matching what read() reports for them.
    if (!accounts.is_object()) continue;
    for (const auto& [account, data] : accounts.items()) {
      auto bytes = dataOfValue(data);
      if (bytes) out.push_back({service, account, std::string(bytes->begin(), bytes->end())});
    }
  }
  return out;
}

bool KeychainFileStore::exists() const {
  std::error_code ec;
  // Only checks that the file is there; it neither loads nor validates it, so a damaged store
  // still counts as existing.
  return fs::exists(itemsPath(dir_), ec);
}

}  // namespace base
