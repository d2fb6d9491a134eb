#include "devserver/open_file_limit.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/base/log_sink.h"

namespace devserver {

bool OpenFileLimit::reachedAfterFailedRead() {
  // The read's own error is long gone; opening the one file that is always there tells.
  int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (probe >= 0) {
    close(probe);
    return false;
  }
  if (errno != EMFILE && errno != ENFILE) return false;
  tell();
  return true;
}

void OpenFileLimit::refusedConnection() {
  tell();
}

void OpenFileLimit::tell() {
  std::call_once(told_, [] {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    base::logWarning("devserver: out of open files (at most " + std::to_string(files.rlim_cur) +
                     "): connections are refused until others close, and files are answered "
                     "503 meanwhile");
  });
}

}  // namespace devserver
