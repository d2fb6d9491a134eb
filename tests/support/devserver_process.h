// The devserver program run as a child process, for tests that kill it outright (SIGKILL) and
// start it again. Its standard output and error are collected as they come.
#pragma once

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace tvltest {

class DevserverProcess {
 public:
  // Runs `devserver --port <port> --fixtures <source>/devserver/fixtures <arguments>` (port 0:
  // a free one) and waits until it listens; false when it ends first (see output() and
  // exitStatus()). REQUIRES: not running.
  bool start(const std::vector<std::string>& arguments, int port = 0);
  // SIGKILL, then waits for the end.
  void kill() { process_.kill(); }
  // SIGTERM (a clean stop), then waits for the end.
  void terminate() { process_.terminate(); }

  int port() const { return port_; }
  pid_t pid() const { return process_.pid(); }
  std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Everything the program printed so far.
  std::string output() const { return process_.output(); }
  // Waits until `text` was printed; false when the program ended first or `timeoutSeconds` of
  // real time passed.
  bool waitForOutput(std::string_view text, double timeoutSeconds = 30) {
    return process_.waitForOutput(text, timeoutSeconds);
  }
  // The wait status of the last run that ended.
  int exitStatus() const { return process_.exitStatus(); }

 private:
  ChildProcess process_;
  int port_ = 0;
};

}  // namespace tvltest
