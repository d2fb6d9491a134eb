/*
 * Finds resources under a bundle's directory and builds the info dictionary from settings. The
 * main bundle's directory is taken from the settings at each call. Names, types and directories
 * that are absolute or hold a ".." segment are refused before the file system is asked.
 */
#include "platform/base/bundle.h"

#include <filesystem>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/settings.h"

#ifndef TVL_SOURCE_DIR
// Used when the build gives no source root: resources are then looked for relative to the working
// directory.
#define TVL_SOURCE_DIR "."
#endif

namespace base {
namespace {

namespace fs = std::filesystem;

// The info dictionary's keys and the settings they come from.
constexpr std::pair<const char*, const char*> kInfoSettings[] = {
    {"CFBundleShortVersionString", "bundle.short_version"},
    {"CFBundleVersion", "bundle.version"},
    {"CFBundleIdentifier", "bundle.identifier"},
};

// Every segment is checked, so "a/../b" is refused even though it would stay inside; an absolute
// part is refused because joining it with / would replace the resource path.
bool leavesBundle(const std::string& part) {
  for (const auto& segment : fs::path(part)) {
    if (segment == "..") return true;
  }
  return fs::path(part).is_absolute();
}

}  // namespace

const Bundle& Bundle::mainBundle() {
  static const Bundle* bundle = new Bundle(std::nullopt);
  return *bundle;
}

Bundle Bundle::bundleWithPath(const std::string& path) {
  return Bundle(path);
}

std::string Bundle::resourcePath() const {
  if (path_) return *path_;
  std::string dir = Settings::shared().string("resources.dir");
  if (!dir.empty()) return dir;
  return (fs::path(TVL_SOURCE_DIR) / "tvl_ios" / "resources").string();
}

std::optional<std::string> Bundle::pathForResource(const std::string& name,
                                                   const std::string& type) const {
  return pathForResource(name, type, "");
}

std::optional<std::string> Bundle::pathForResource(const std::string& name, const std::string& type,
                                                   const std::string& directory) const {
  if (name.empty() || leavesBundle(name) || leavesBundle(type) || leavesBundle(directory)) {
    return std::nullopt;
  }
  std::string file = name;
  // A type given with or without its dot names the same file: ("icon", "png") and ("icon", ".png")
  // both become "icon.png".
  if (!type.empty()) file += (type.front() == '.' ? "" : ".") + type;
  fs::path path = fs::path(resourcePath()) / directory / file;
  std::error_code ec;
  if (!fs::exists(path, ec)) return std::nullopt;
  return path.lexically_normal().string();
}

Value Bundle::infoDictionary() const {
  const Settings& settings = Settings::shared();
  Value info = Value::object();
  for (const auto& [key, setting] : kInfoSettings) info[key] = settings.string(setting);
  return info;
}

Value Bundle::objectForInfoDictionaryKey(const std::string& key) const {
  // One setting read: every request's address carries the short version.
  for (const auto& [name, setting] : kInfoSettings) {
    if (key == name) return Settings::shared().string(setting);
  }
  return Value();
}

}  // namespace base
