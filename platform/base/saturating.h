// Sums and differences of counts that come from outside (server answers, stored text): they
// stop at the ends of long long instead of overflowing, so a damaged count shows as a big
// number rather than being undefined.
#pragma once

#include <limits>

namespace base {

inline long long saturatingAdd(long long a, long long b) {
  long long sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

inline long long saturatingSub(long long a, long long b) {
  long long difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

}  // namespace base
