// What the calling thread has used of the machine, for checks and script steps that bound a
// piece of work's CPU or count how often a waiting thread woke.
#pragma once

#include <sys/resource.h>
#include <time.h>

namespace base::driving {

// CPU seconds the calling thread has used.
inline double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Times the calling thread gave up the processor to wait: each sleep that ends is one.
inline long voluntarySwitches() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

}  // namespace base::driving
