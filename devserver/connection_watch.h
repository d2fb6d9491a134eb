// One thread that watches what the HTTP library does not: the sockets of connections it has set
// aside (a request being handled, a long poll held), for their client's going, and deadlines;
// and that finishes the writes to them which their socket did not take at once.
// Sockets and deadlines are named by an id of the caller's; an id's callback runs on the watch
// thread, never within a call of this class. Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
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
    // A write() handed on has ended: all of it went, the socket failed, or it stalled too long.
    std::function<void(uint64_t id)> written;
  };

  explicit ConnectionWatch(Callbacks callbacks);
  ~ConnectionWatch();

  ConnectionWatch(const ConnectionWatch&) = delete;
  ConnectionWatch& operator=(const ConnectionWatch&) = delete;

  // False when the system gives no epoll set or thread.
  bool start();
  // Ends the thread; callbacks not yet run, and writes not finished, are dropped. Idempotent.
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
  // Writes `bytes` to `fd` without ever waiting for it: what the socket takes at once on the
  // calling thread, the rest on the watch thread as the socket takes it, given up once the
  // socket has taken nothing for `stall` (a slow reader is never cut while it reads). True when
  // a rest was handed on, whose end written(id) tells (unless stop() comes first); false when
  // nothing is left to do (all went, the socket failed, or the watch has stopped).
  // REQUIRES: `fd` open and not otherwise watched until then; no deadline of `id` meanwhile.
  bool write(int fd, uint64_t id, std::string_view bytes, Clock::duration stall);

 private:
  // What is left of a write.
  struct Write {
    int fd = -1;
    std::string bytes;
    size_t sent = 0;
    Clock::duration stall{};
  };

  void run();
  void wake();
  // Sets `id`'s deadline; true when it is now the first. REQUIRES: mu_ held.
  bool setDeadline(Clock::time_point when, uint64_t id);
  // Writes on `id`'s rest, if it is a write (false when it is none), ending it once it is done.
  bool continueWrite(uint64_t id);
  // Ends `id`'s write, if it is one (false when it is none).
  bool endWrite(uint64_t id);

  const Callbacks callbacks_;
  int epoll_ = -1;
  int wakeFd_ = -1;  // an eventfd, in the epoll set with id 0
  std::thread thread_;

  std::mutex mu_;
  std::set<std::pair<Clock::time_point, uint64_t>> deadlines_;
  std::map<uint64_t, Clock::time_point> deadlineOf_;
  std::vector<std::function<void()>> posted_;
  std::map<uint64_t, Write> writes_;
  bool stopping_ = false;
};

}  // namespace devserver
