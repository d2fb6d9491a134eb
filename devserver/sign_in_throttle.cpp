#include "devserver/sign_in_throttle.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"

namespace devserver {

double SignInThrottle::lockedFor(const std::string& id) const {
  auto it = failures_.find(id);
  if (it == failures_.end()) return 0;
  return std::max(0.0, it->second.lockedUntil - base::monotonicNow());
}

void SignInThrottle::failed(const std::string& id) {
  Failures& failures = failures_[id];
  ++failures.count;
  int over = failures.count - kFreeFailures;
  if (over < 0) return;
  // 1, 2, 4 ... seconds; ldexp gives infinity rather than overflow.
  failures.lockedUntil =
      base::monotonicNow() + std::min(kLongestLockSeconds, std::ldexp(1.0, over));
}

}  // namespace devserver
