#include "tests/support/devserver_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "tests/support/test_environment.h"

extern char** environ;

namespace tvltest {
namespace {

constexpr const char* kListening = "devserver: listening on http://127.0.0.1:";
constexpr double kStartSeconds = 30;  // a sanitizer build under load starts slowly

}  // namespace

DevserverProcess::~DevserverProcess() {
  kill();
}

bool DevserverProcess::start(const std::vector<std::string>& arguments, int port) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  std::vector<std::string> words = {TVL_DEVSERVER_BINARY, "--port", std::to_string(port),
                                    "--fixtures", sourceDir() + "/devserver/fixtures"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  pid_ = fork();
  if (pid_ == 0) {
    // Only calls that are safe after fork(): the program must not outlive a test that crashed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    execve(argv[0], argv.data(), environ);
    _exit(127);
  }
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
      if (n <= 0 && !(n < 0 && errno == EINTR)) break;
      if (n <= 0) continue;
      std::lock_guard lock(mu_);
      output_.append(buffer, static_cast<size_t>(n));
      changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mu_);
    closed_ = true;
    changed_.notify_all();
  });

  std::unique_lock lock(mu_);
  changed_.wait_for(lock, std::chrono::duration<double>(kStartSeconds),
                    [this] { return closed_ || output_.find(kListening) != std::string::npos; });
  size_t at = output_.find(kListening);
  if (at == std::string::npos) {
    lock.unlock();
    kill();
    return false;
  }
  port_ = std::atoi(output_.c_str() + at + std::char_traits<char>::length(kListening));
  return true;
}

std::string DevserverProcess::output() const {
  std::lock_guard lock(mu_);
  return output_;
}

void DevserverProcess::kill() {
  endWith(SIGKILL);
}

void DevserverProcess::terminate() {
  endWith(SIGTERM);
}

void DevserverProcess::endWith(int signal) {
  if (pid_ > 0) ::kill(pid_, signal);
  reap();
}

void DevserverProcess::reap() {
  if (pid_ > 0) {
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (reader_.joinable()) reader_.join();
}

}  // namespace tvltest
