// The devserver program run as a child process, for tests that kill it outright (SIGKILL) and
// start it again. Its standard output and error are collected as they come.
#pragma once

#include <sys/types.h>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvltest {

class DevserverProcess {
 public:
  DevserverProcess() = default;
  ~DevserverProcess();

  DevserverProcess(const DevserverProcess&) = delete;
  DevserverProcess& operator=(const DevserverProcess&) = delete;

  // Runs `devserver --port <port> --fixtures <source>/devserver/fixtures <arguments>` (port 0:
  // a free one) and waits until it listens; false when it ends first (see output() and
  // exitStatus()). REQUIRES: not running.
  bool start(const std::vector<std::string>& arguments, int port = 0);
  // SIGKILL, then waits for the end.
  void kill();
  // SIGTERM (a clean stop), then waits for the end.
  void terminate();

  int port() const { return port_; }
  std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Everything the program printed so far.
  std::string output() const;
  // The wait status of the last run that ended.
  int exitStatus() const { return status_; }

 private:
  void endWith(int signal);
  void reap();

  pid_t pid_ = -1;
  int port_ = 0;
  int status_ = 0;
  std::thread reader_;
  mutable std::mutex mu_;
  std::condition_variable changed_;
  std::string output_;
  bool closed_ = false;  // the program's end of the pipe is closed
};

}  // namespace tvltest
