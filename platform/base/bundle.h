// The application bundle: read-only resources by name and type, and the info dictionary.
// The main bundle's resources are in the "resources.dir" setting (default: the source tree's
// tvl_ios/resources); a sub-bundle is a directory inside it, opened by path. Thread-safe.
#pragma once

#include <optional>
#include <string>

#include "platform/base/value.h"

namespace base {

class Bundle {
 public:
  static const Bundle& mainBundle();
  // The bundle in the directory `path` (a sub-bundle such as "<resources>/Some.bundle").
  static Bundle bundleWithPath(const std::string& path);

  // The directory of the resources.
  std::string resourcePath() const;
  std::string bundlePath() const { return resourcePath(); }

  // The path of the existing resource `name` with extension `type` ("" when the name carries
  // it), optionally in a subdirectory; nullopt when there is no such file. Names that would
  // leave the bundle ("..") find nothing.
  std::optional<std::string> pathForResource(const std::string& name,
                                             const std::string& type) const;
  std::optional<std::string> pathForResource(const std::string& name, const std::string& type,
                                             const std::string& directory) const;

  // {"CFBundleShortVersionString", "CFBundleVersion", "CFBundleIdentifier"} from the settings
  // bundle.short_version, bundle.version and bundle.identifier.
  Value infoDictionary() const;
  // One entry of the info dictionary; null when absent.
  Value objectForInfoDictionaryKey(const std::string& key) const;

 private:
  explicit Bundle(std::optional<std::string> path) : path_(std::move(path)) {}

  std::optional<std::string> path_;  // nullopt: the main bundle, following the setting
};

}  // namespace base
