/*
 * Checks that a URL is an http or https link with no spaces or control bytes, then starts the
 * given program with the URL as its only argument through posix_spawnp, which searches PATH. A
 * detached thread waits for the child so it does not linger after exiting.
 */
#include "platform/ui/app/desktop_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>
#include <vector>

#include "platform/base/log_sink.h"

extern char** environ;

namespace ui {
namespace {

bool startsWithNoCase(const std::string& s, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i) {
    if (i >= s.size() ||
        std::tolower(static_cast<unsigned char>(s[i])) != static_cast<unsigned char>(prefix[i])) {
      return false;
    }
  }
  return true;
}

bool isWebLink(const std::string& url) {
  if (!startsWithNoCase(url, "http://") && !startsWithNoCase(url, "https://")) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace

bool openURLOnDesktop(const std::string& url, const std::string& program) {
  if (!isWebLink(url) || program.empty()) return false;
  std::string prog = program;
  std::string arg = url;
  // The copies give the non-const, null-terminated argument vector that posix_spawnp takes.
  std::vector<char*> argv = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    base::logWarning("desktop opener: cannot start " + program);
    return false;
  }
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace ui
