/*
 * Wraps the Linux eventfd and timerfd calls behind small helpers. Every descriptor is created
 * through checkedFd, so callers never see a negative one, and addCount and drainCount move the
 * 8-byte counter these descriptors carry.
 */
#include "platform/base/wait_fds.h"

#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace base {

int checkedFd(int fd, const char* what) {
  if (fd < 0) {
    std::perror(what);
    std::abort();
  }
  return fd;
}

int newEventFd() {
  return checkedFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "eventfd");
}

int newTimerFd() {
  return checkedFd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC), "timerfd_create");
}

void armTimer(int timerFd, double seconds) {
  itimerspec spec{};
  // Negative seconds leave spec all zero, which timerfd_settime treats as disarming the timer.
  if (seconds >= 0) {
    auto ns = static_cast<long long>(seconds * 1e9);
    // An all-zero it_value would disarm rather than fire, so zero and sub-nanosecond times round
    // up to 1 ns; 1.5 s splits into 1 s and 500000000 ns.
    if (ns < 1) ns = 1;
    spec.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
    spec.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
  }
  timerfd_settime(timerFd, 0, &spec, nullptr);
}

void addCount(int fd) {
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(fd, &one, sizeof one);
}

void drainCount(int fd) {
  uint64_t count = 0;
  [[maybe_unused]] ssize_t n = ::read(fd, &count, sizeof count);
}

}  // namespace base
