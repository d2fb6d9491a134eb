// A program run as a child process for tests: its standard output and error are collected as
// they come, and the test can wait for a text in them or for the end. The child is killed when
// the test process dies, and by the destructor when it still runs.
#pragma once

#include <sys/types.h>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tvltest {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Runs `argv` (argv[0] a path) with this process's environment plus `environment`
  // ("NAME=value" each, taking precedence); false when it could not be started.
  // REQUIRES: not running.
  bool start(const std::vector<std::string>& argv,
             const std::vector<std::string>& environment = {});
  // Waits until `text` was printed; false when the program ended first or `timeoutSeconds` of
  // real time passed.
  bool waitForOutput(std::string_view text, double timeoutSeconds);
  // Waits for the end; false when `timeoutSeconds` of real time passed first.
  bool waitForExit(double timeoutSeconds);
  // SIGKILL, then waits for the end.
  void kill();
  // SIGTERM (a clean stop), then waits for the end.
  void terminate();

  bool running() const { return pid_ > 0; }
  // The running program's process id (-1 when none).
  pid_t pid() const { return pid_; }
  // Everything the program printed so far.
  std::string output() const;
  // The wait status of the last run that ended.
  int exitStatus() const { return status_; }
  // True when the last run ended by exit(0).
  bool succeeded() const;

 private:
  void endWith(int signal);
  void reap();

  pid_t pid_ = -1;
  int status_ = 0;
  std::thread reader_;
  mutable std::mutex mu_;
  std::condition_variable changed_;
  std::string output_;
  bool closed_ = false;  // the program's end of the pipe is closed
};

}  // namespace tvltest
