// The counting descriptors a thread sleeps on while it waits (eventfd for wake-ups, timerfd for
// a deadline), shared by the run loop and the HTTP client's standby thread. They are made
// non-blocking and closed on exec; a process that cannot make one cannot wait, so it aborts.
#pragma once

namespace base {

// `fd`, or aborts naming `what` when it is negative.
int checkedFd(int fd, const char* what);

// A new eventfd with a count of zero.
int newEventFd();

// A new timerfd on the monotonic clock, disarmed.
int newTimerFd();

// Arms `timerFd` to expire once after `seconds` (at once for zero or less); negative disarms.
void armTimer(int timerFd, double seconds);

// Adds one to an eventfd's count, which wakes whoever sleeps on it.
void addCount(int fd);

// Reads and drops the count of an eventfd or a timerfd, so it stops reporting readable.
void drainCount(int fd);

}  // namespace base
