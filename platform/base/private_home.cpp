#include "platform/base/private_home.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/base/app_directories.h"
#include "platform/base/format.h"
#include "platform/base/log_sink.h"

namespace base {
namespace {

namespace fs = std::filesystem;

constexpr fs::perms kOpenToOthers = fs::perms::group_all | fs::perms::others_all;

// Takes the group and other bits off `path` (a symbolic link itself is left alone: its target
// may be anywhere). True when there were any.
bool narrow(const fs::path& path, const fs::file_status& status) {
  if (fs::is_symlink(status) || (status.permissions() & kOpenToOthers) == fs::perms::none)
    return false;
  std::error_code ec;
  fs::permissions(path, kOpenToOthers, fs::perm_options::remove, ec);
  return !ec;
}

}  // namespace

void makeHomePrivate() {
  ::umask(077);
  fs::path home = AppDirectories::home();
  std::error_code ec;
  size_t narrowed = narrow(home, fs::symlink_status(home, ec)) ? 1 : 0;
  for (auto it = fs::recursive_directory_iterator(
           home, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (narrow(it->path(), it->symlink_status(ec))) ++narrowed;
  }
  if (narrowed > 0) {
    logLine(LogLevel::kWarn, format("home: %zu entries under %@ were open to other users; now "
                                    "only their owner can use them",
                                    narrowed, home.string()));
  }
}

}  // namespace base
