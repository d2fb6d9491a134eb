#include "devserver/sign_in_throttle.h"

#include <algorithm>
#include <cmath>

#include "platform/base/clock.h"
#include "platform/base/digest.h"

namespace devserver {
namespace {

constexpr char kCookieSeparator = '.';
// A cookie the relay made is far shorter; a longer one is not read at all.
constexpr size_t kMostCookieBytes = 256;

// Equal texts, in a time that does not tell how much of them matched.
bool sameSecret(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char differ = 0;
  for (size_t i = 0; i < a.size(); ++i) differ |= static_cast<unsigned char>(a[i] ^ b[i]);
  return differ == 0;
}

std::string cookieMac(const std::string& key, const std::string& account,
                      const std::string& device) {
  // The account's length first, so no other account and device give the same text.
  return base::hmacSha256Hex(key, std::to_string(account.size()) + ":" + account + device);
}

}  // namespace

SignInThrottle::SignInThrottle(Limits limits)
    : limits_(limits), allowance_(limits.wrongBurst), refilledAt_(base::monotonicNow()) {}

std::string SignInThrottle::mapKey(const Key& key) {
  // A device's name holds no separator (deviceCookie's callers make it hex).
  return key.device.empty() ? "a" + key.account : "d" + key.device + "." + key.account;
}

void SignInThrottle::refill(double now) {
  double elapsed = std::max(0.0, now - refilledAt_);
  allowance_ = std::min(limits_.wrongBurst, allowance_ + elapsed * limits_.wrongPerSecond);
  refilledAt_ = now;
}

double SignInThrottle::admit(const Key& key) {
  double now = base::monotonicNow();
  double wait = 0;
  std::string mapped = mapKey(key);
  auto it = counts_.find(mapped);
  if (it != counts_.end()) {
    const Count& count = it->second;
    wait = std::max(0.0, count.lockedUntil - now);
    // Past the free ones, one at a time: the one under way may bring a lock.
    if (count.admitted > 0 && count.failures + count.admitted >= kFreeFailures) {
      wait = std::max(wait, 1.0);
    }
  }
  if (key.device.empty()) {
    refill(now);
    double left = allowance_ - strangersAdmitted_;
    if (left < 1) wait = std::max(wait, (1 - left) / limits_.wrongPerSecond);
  }
  if (wait > 0) return wait;
  prune(now);
  ++counts_[mapped].admitted;
  if (key.device.empty()) ++strangersAdmitted_;
  return 0;
}

void SignInThrottle::settle(const Key& key, Result result) {
  double now = base::monotonicNow();
  auto it = counts_.find(mapKey(key));
  if (it == counts_.end()) return;
  Count& count = it->second;
  --count.admitted;
  if (key.device.empty()) {
    --strangersAdmitted_;
    refill(now);
    if (result == Result::kWrong) allowance_ -= 1;
  }
  if (result == Result::kWrong) {
    ++count.failures;
    int over = count.failures - kFreeFailures;
    // 1, 2, 4 ... seconds; ldexp gives infinity rather than overflow.
    if (over >= 0) count.lockedUntil = now + std::min(kLongestLockSeconds, std::ldexp(1.0, over));
  } else if (result == Result::kRight) {
    count.failures = 0;
    count.lockedUntil = 0;
  }
  if (count.failures == 0 && count.admitted == 0) counts_.erase(it);
}

void SignInThrottle::prune(double now) {
  if (counts_.size() < kMostKeys) return;
  std::erase_if(counts_, [now](const auto& entry) {
    return entry.second.admitted == 0 && entry.second.lockedUntil <= now;
  });
}

std::string deviceCookie(const std::string& key, const std::string& account,
                         const std::string& device) {
  return device + kCookieSeparator + cookieMac(key, account, device);
}

std::string cookieDevice(const std::string& key, const std::string& account,
                         const std::string& cookie) {
  size_t separator = cookie.find(kCookieSeparator);
  if (key.empty() || cookie.size() > kMostCookieBytes || separator == 0 ||
      separator == std::string::npos) {
    return "";
  }
  std::string device = cookie.substr(0, separator);
  return sameSecret(cookie.substr(separator + 1), cookieMac(key, account, device)) ? device : "";
}

}  // namespace devserver
