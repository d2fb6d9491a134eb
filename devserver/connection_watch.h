// One thread that watches what the HTTP library does not: the sockets of connections it has set
// aside (a request being handled, a long poll held), for their client's going, and deadlines.
// Sockets and deadlines are named by an id of the caller's; an id's callback runs on the watch
// thread, never within a call of this class. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace devserver {

class ConnectionWatch {
 public:
  using Clock = std::chrono::steady_clock;
  struct Callbacks {
    // The client of a watched socket reset its connection, or it failed (once per watch()).
    std::function<void(uint64_t id)> gone;
    // The client of a watched socket sends no more (its end of file): it may have closed the
    // connection or only its sending side, and still read. The socket is then no longer
    // watched until watchForReset().
    std::function<void(uint64_t id)> readClosed;
    // A deadline of at() passed.
    std::function<void(uint64_t id)> expired;
  };

  explicit ConnectionWatch(Callbacks callbacks);
  ~ConnectionWatch();

  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // False when the system gives no epoll set or thread.
  bool start();
  // Ends the thread; callbacks not yet run are dropped. Idempotent.
  void stop();

  // Watches `fd` until unwatch(fd) or its client goes. REQUIRES: `fd` open until unwatch(fd)
  // returns (a gone socket is no longer watched, but must still be unwatched).
  void watch(int fd, uint64_t id);
  // After readClosed(id): watches `fd` again, for a reset or failure only. REQUIRES: as watch().
  void watchForReset(int fd, uint64_t id);
  void unwatch(int fd);
  // Calls expired(id) at `when`, unless cancel(id) comes first. One deadline an id.
  void at(Clock::time_point when, uint64_t id);
  void cancel(uint64_t id);
  // Runs `task` on the watch thread.
  void post(std::function<void()> task);

 private:
  void run();
  void wake();

  const Callbacks callbacks_;
  int epoll_ = -1;
  int wakeFd_ = -1;  // an eventfd, in the epoll set with id 0
  std::thread thread_;

  std::mutex mu_;
  std::set<std::pair<Clock::time_point, uint64_t>> deadlines_;
  std::map<uint64_t, Clock::time_point> deadlineOf_;
  std::vector<std::function<void()>> posted_;
  bool stopping_ = false;
};

}  // namespace devserver
