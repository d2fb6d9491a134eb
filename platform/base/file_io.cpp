/*
 * Reads a whole file through a stream, and writes one by creating a hidden temporary file beside
 * the target, then setting its mode, writing, syncing and closing it, and finally renaming it over
 * the target. Any failing step unlinks the temporary file and reports through fail(), which
 * appends the errno text to *error.
 */
#include "platform/base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace base {
namespace {

bool fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Loops because write may store fewer bytes than asked. An interrupted call (EINTR) is retried;
// any other error returns false.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, unsigned mode,
                         std::string* error) {
  std::filesystem::path target(path);
  // The temporary is named ".<filename>.XXXXXX" in the target's own directory, so the rename stays
  // within one file system. mkstemp replaces the X's in place.
  std::string name = ".";
  name += target.filename().string();
  name += ".XXXXXX";
  std::string temp = (target.parent_path() / name).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(error, "cannot create a temporary file beside " + path);
  // mkstemp gives 0600; set the wanted mode before any byte is visible under the final name.
  bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) {
    fail(error, "cannot write " + path);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    fail(error, "cannot write " + path);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    fail(error, "cannot replace " + path);
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

}  // namespace base
