/*
 * Resolves each directory under the "home" setting, read again at every call, and creates it each
 * time; creation errors are ignored, so the path is returned even when it could not be made.
 */
#include "platform/base/app_directories.h"

#include <filesystem>

#include "platform/base/settings.h"

namespace base {

std::string AppDirectories::ensure(const std::string& relative) {
  std::filesystem::path p = Settings::shared().string("home");
  if (!relative.empty()) p /= relative;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  return p.string();
}

std::string AppDirectories::home() {
  return ensure("");
}
std::string AppDirectories::documents() {
  return ensure("Documents");
}
std::string AppDirectories::library() {
  return ensure("Library");
}
std::string AppDirectories::caches() {
  return ensure("Library/Caches");
}
std::string AppDirectories::temporary() {
  return ensure("tmp");
}
std::string AppDirectories::preferences() {
  return ensure("Library/Preferences");
}

}  // namespace base
