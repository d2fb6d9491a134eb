/*
 * Starts a program with fork and execve, its standard output and error sharing one pipe that a
 * reader thread drains into output_ under mu_, notifying changed_ at each chunk and when the pipe
 * closes. waitForOutput and waitForExit sleep on changed_; waitForExit, kill, terminate and the
 * destructor end in reap, which collects the status with waitpid and then joins the reader. The
 * pipe closes only once every holder of its write end, the child and anything it started, has
 * closed it.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

extern char** environ;

namespace tvltest {
namespace {

// This process's environment with `extra` added; an extra "NAME=value" replaces NAME.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  // Example: with extra {"PORT=9"}, an inherited PORT=1 is dropped and PORT=9 appended, while
  // PORTX=2 stays because the compared prefix includes the equals sign; an extra without '='
  // replaces nothing.
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    bool replaced = false;
    for (const auto& added : extra) {
      size_t equals = added.find('=');
      if (equals != std::string::npos && text.substr(0, equals + 1) == added.substr(0, equals + 1))
        replaced = true;
    }
    if (!replaced) result.emplace_back(text);
  }
  result.insert(result.end(), extra.begin(), extra.end());
  return result;
}

// The pointers point into words, which must outlive them and stay unresized; the trailing null
// ends the list execve needs.
std::vector<char*> pointersTo(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (auto& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::~ChildProcess() {
  kill();
}

bool ChildProcess::start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& environment) {
  if (argv.empty()) return false;
  int fds[2];
  // Close-on-exec keeps both ends out of the program; the dup2 copies made as descriptors 1 and 2
  // do not carry that flag.
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<std::string> words = argv;
  std::vector<std::string> variables = environmentWith(environment);
  std::vector<char*> argvPointers = pointersTo(words);
  std::vector<char*> envPointers = pointersTo(variables);

  pid_ = fork();
  if (pid_ == 0) {
    // Only calls that are safe after fork(): the program must not outlive a test that crashed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    execve(argvPointers[0], argvPointers.data(), envPointers.data());
    // Reached only when execve fails, leaving 127 as the wait status.
    _exit(127);
  }
  // The parent drops its write end so the reader sees end-of-file once the child side closes.
  close(fds[1]);
  if (pid_ < 0) {
    close(fds[0]);
    return false;
  }
  {
    std::lock_guard lock(mu_);
    output_.clear();
    closed_ = false;
  }
  reader_ = std::thread([this, fd = fds[0]] {
    char buffer[4096];
    for (;;) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      // Interrupted reads retry; zero or an error ends the reader and marks the pipe closed.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      std::lock_guard lock(mu_);
      output_.append(buffer, static_cast<size_t>(n));
      changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mu_);
    closed_ = true;
    changed_.notify_all();
  });
  return true;
}

bool ChildProcess::waitForOutput(std::string_view text, double timeoutSeconds) {
  std::unique_lock lock(mu_);
  changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                    [&] { return closed_ || output_.find(text) != std::string::npos; });
  // Checked again after the wait, so text that arrived just before the pipe closed still counts.
  return output_.find(text) != std::string::npos;
}

bool ChildProcess::waitForExit(double timeoutSeconds) {
  {
    std::unique_lock lock(mu_);
    if (!changed_.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                           [&] { return closed_; }))
      return false;
  }
  reap();
  return true;
}

std::string ChildProcess::output() const {
  std::lock_guard lock(mu_);
  return output_;
}

bool ChildProcess::succeeded() const {
  // Only a reaped run counts, since reap sets pid_ to -1.
  return pid_ < 0 && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

void ChildProcess::kill() {
  endWith(SIGKILL);
}

void ChildProcess::terminate() {
  endWith(SIGTERM);
}

void ChildProcess::endWith(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
  reap();
}

void ChildProcess::reap() {
  if (pid_ > 0) {
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (reader_.joinable()) reader_.join();
}

}  // namespace tvltest
