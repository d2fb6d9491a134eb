/*
 * Runs one epoll thread that watches set-aside sockets for their client's going, fires deadlines,
 * runs posted tasks and finishes non-blocking writes. Callers change deadlines, tasks and writes
 * under `mu_` and wake the thread through an eventfd. Each pass of run() takes the posted tasks
 * and the passed deadlines under the lock and runs them without it. It then waits in epoll_wait no
 * longer than the first remaining deadline. A write's id also names its stall deadline, so an id
 * whose deadline passes first tries to end a write, and only otherwise counts as expired.
 */
#include "devserver/connection_watch.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace devserver {
namespace {

// Any event carrying id 0 is taken as the wake, so callers' ids must not be 0.
constexpr uint64_t kWakeId = 0;
constexpr int kEventsAtOnce = 64;

// Sends what `fd` takes of `left` now, taking it off `left`; false when the socket failed.
bool sendWhatFits(int fd, std::string_view& left) {
  while (!left.empty()) {
    ssize_t sent = ::send(fd, left.data(), left.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      left.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    // EAGAIN means the socket is full but alive, which is true with bytes still left. A zero
    // return or any other error counts as a failure.
    return sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  return true;
}

}  // namespace

ConnectionWatch::ConnectionWatch(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

ConnectionWatch::~ConnectionWatch() {
  stop();
  // The descriptors are closed only after stop() has joined the thread that uses them.
  if (epoll_ >= 0) close(epoll_);
  if (wakeFd_ >= 0) close(wakeFd_);
}

bool ConnectionWatch::start() {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  // Non-blocking, so neither the write in wake() nor the read in run() can block.
  wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (epoll_ < 0 || wakeFd_ < 0) return false;
  epoll_event event{};
  event.events = EPOLLIN;
  event.data.u64 = kWakeId;
  if (epoll_ctl(epoll_, EPOLL_CTL_ADD, wakeFd_, &event) != 0) return false;
  thread_ = std::thread([this] { run(); });
  return true;
}

void ConnectionWatch::stop() {
  {
    std::lock_guard lock(mu_);
    // A second call, such as the destructor's after an explicit stop(), returns here.
    if (stopping_) return;
    stopping_ = true;
  }
  wake();
  if (thread_.joinable()) thread_.join();
}

void ConnectionWatch::watch(int fd, uint64_t id) {
  epoll_event event{};
  // Without EPOLLIN: a request sent ahead on the same connection is no reason to wake.
  event.events = EPOLLRDHUP | EPOLLONESHOT;
  event.data.u64 = id;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
}

void ConnectionWatch::watchForReset(int fd, uint64_t id) {
  epoll_event event{};
  // A reset or failure is always told (EPOLLERR, EPOLLHUP), whatever is asked for.
  event.events = EPOLLONESHOT;
  event.data.u64 = id;
  // MOD works only on a descriptor still in the set from watch().
  epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &event);
}

void ConnectionWatch::unwatch(int fd) {
  epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
}

void ConnectionWatch::at(Clock::time_point when, uint64_t id) {
  bool sooner = false;
  {
    std::lock_guard lock(mu_);
    sooner = setDeadline(when, id);
  }
  if (sooner) wake();
}

bool ConnectionWatch::setDeadline(Clock::time_point when, uint64_t id) {
  if (auto it = deadlineOf_.find(id); it != deadlineOf_.end()) {
    // The set is ordered by (time, id), so the old entry is found by its exact pair and begin() is
    // always the soonest deadline.
    deadlines_.erase({it->second, id});
  }
  deadlineOf_[id] = when;
  deadlines_.emplace(when, id);
  // The thread needs waking only when its current timeout might end too late. A deadline that is
  // not first never shortens the wait.
  return deadlines_.begin()->second == id;
}

void ConnectionWatch::cancel(uint64_t id) {
  std::lock_guard lock(mu_);
  if (auto it = deadlineOf_.find(id); it != deadlineOf_.end()) {
    deadlines_.erase({it->second, id});
    deadlineOf_.erase(it);
  }
}

void ConnectionWatch::post(std::function<void()> task) {
  {
    std::lock_guard lock(mu_);
    if (stopping_) return;
    posted_.push_back(std::move(task));
  }
  wake();
}

bool ConnectionWatch::write(int fd, uint64_t id, std::string_view bytes, Clock::duration stall) {
  // When the socket takes everything or fails at once, nothing is stored and written() is never
  // called.
  if (!sendWhatFits(fd, bytes) || bytes.empty()) return false;
  bool sooner = false;
  {
    // All set under mu_, so that the watch thread cannot end the write before it is watched.
    std::lock_guard lock(mu_);
    if (stopping_) return false;
    // The rest is copied, since the caller's bytes need not outlive this call.
    writes_[id] = Write{fd, std::string(bytes), 0, stall};
    // The stall deadline is kept under the write's own id; when it passes, run() ends the write.
    sooner = setDeadline(Clock::now() + stall, id);
    epoll_event event{};
    event.events = EPOLLOUT;
    event.data.u64 = id;
    // Level-triggered and not one-shot, so EPOLLOUT keeps firing while the socket has room, until
    // endWrite() removes `fd`. ADD fails if `fd` is already in the set, hence "not otherwise
    // watched".
    epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &event);
  }
  if (sooner) wake();
  return true;
}

bool ConnectionWatch::continueWrite(uint64_t id) {
  {
    std::lock_guard lock(mu_);
    auto it = writes_.find(id);
    if (it == writes_.end()) return false;
    Write& write = it->second;
    std::string_view left = std::string_view(write.bytes).substr(write.sent);
    bool writable = sendWhatFits(write.fd, left);
    size_t sent = write.bytes.size() - left.size();
    // Each step the socket takes gives the rest as long again.
    if (sent > write.sent) setDeadline(Clock::now() + write.stall, id);
    write.sent = sent;
    // Bytes are left and the socket is alive, so it stays watched for room.
    if (writable && !left.empty()) return true;
  }
  // All bytes went or the socket failed.
  endWrite(id);
  return true;
}

bool ConnectionWatch::endWrite(uint64_t id) {
  {
    std::lock_guard lock(mu_);
    auto it = writes_.find(id);
    if (it == writes_.end()) return false;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, it->second.fd, nullptr);
    writes_.erase(it);
  }
  // cancel() takes `mu_` itself, and the callback runs without the lock so it may call back into
  // this class.
  cancel(id);
  callbacks_.written(id);
  return true;
}

void ConnectionWatch::wake() {
  uint64_t one = 1;
  // The result is ignored, since a counter that cannot grow still leaves the eventfd readable.
  [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
}

void ConnectionWatch::run() {
  epoll_event events[kEventsAtOnce];
  for (;;) {
    int timeoutMs = -1;
    std::vector<std::function<void()>> tasks;
    std::vector<uint64_t> expired;
    {
      std::lock_guard lock(mu_);
      if (stopping_) return;
      tasks.swap(posted_);
      auto now = Clock::now();
      // Passed deadlines are removed before any callback runs, so a callback may set a new
      // deadline for the same id.
      while (!deadlines_.empty() && deadlines_.begin()->first <= now) {
        expired.push_back(deadlines_.begin()->second);
        deadlineOf_.erase(deadlines_.begin()->second);
        deadlines_.erase(deadlines_.begin());
      }
      if (!deadlines_.empty()) {
        // Rounding up keeps the wait from ending before the deadline; 0.2 ms left waits 1 ms, not
        // 0. The 60 s cap keeps the value within an int.
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadlines_.begin()->first - now);
        timeoutMs = static_cast<int>(std::min<int64_t>(wait.count(), 60'000));
      }
    }
    for (auto& task : tasks) task();
    for (uint64_t id : expired) {
      // A passed deadline ends the write with that id, if there is one; otherwise it is reported
      // as expired.
      if (!endWrite(id)) callbacks_.expired(id);
    }
    // The loop goes round again without waiting, so deadlines set by these callbacks are counted
    // in the next timeout.
    if (!tasks.empty() || !expired.empty()) continue;  // they may have set deadlines
    int n = epoll_wait(epoll_, events, kEventsAtOnce, timeoutMs);
    for (int i = 0; i < n; ++i) {
      if (events[i].data.u64 == kWakeId) {
        uint64_t count = 0;
        // Reading resets the eventfd's counter, so it stops being readable until the next wake().
        [[maybe_unused]] auto read = ::read(wakeFd_, &count, sizeof count);
      } else if (continueWrite(events[i].data.u64)) {
        // A write's socket took more, or failed (which its send tells).
      } else if (events[i].events & (EPOLLERR | EPOLLHUP)) {
        // A one-shot watch fired on a reset or failure.
        callbacks_.gone(events[i].data.u64);
      } else {
        // The only other event asked for by watch() is EPOLLRDHUP, the client's end of file.
        callbacks_.readClosed(events[i].data.u64);
      }
    }
  }
}

}  // namespace devserver
