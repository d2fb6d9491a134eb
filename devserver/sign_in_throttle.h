// Slows the guessing of passwords without letting a stranger keep an account's owner out.
//
// Each sign-in counts under a key: a device that signed in to the account before carries the
// relay's device cookie (deviceCookie() below) and counts on its own, any other sign-in counts
// under the account. After kFreeFailures wrong passwords in a row a key refuses sign-ins for a
// second, twice as long after each further wrong one (up to kLongestLockSeconds); a right
// password starts its count afresh. So a stranger's guesses lock the account for strangers only,
// while the owner's devices keep signing in.
//
// Wrong passwords of sign-ins without a cookie are also bounded across all accounts: at most
// SignInLimits::wrongBurst at once, then SignInLimits::wrongPerSecond a second.
//
// A sign-in is admitted before its password is looked at and settled after; while admitted it
// counts as a wrong one, so guesses sent side by side get no further than guesses sent one after
// another. A refused sign-in is answered at once, never held. Times come from base::clock().
// Not thread-safe.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace devserver {

// The bound on wrong passwords of sign-ins without a device cookie, across all accounts.
struct SignInLimits {
  double wrongBurst = 100;
  double wrongPerSecond = 10;
};

class SignInThrottle {
 public:
  static constexpr int kFreeFailures = 5;
  static constexpr double kLongestLockSeconds = 300;
  // Keys kept (with wrong passwords or sign-ins under way) beyond which those not locked now are
  // forgotten: accounts and devices both count.
  static constexpr size_t kMostKeys = 100000;

  using Limits = SignInLimits;
  // Whose count a sign-in goes on: an account's, or one device's of it (a cookie's device).
  struct Key {
    std::string account;
    std::string device;  // empty: a sign-in without a valid cookie
  };
  enum class Result { kRight, kWrong, kNeither };

  explicit SignInThrottle(Limits limits = {});

  // Seconds until a sign-in under `key` may be tried; 0 admits it, and settle() must follow.
  double admit(const Key& key);
  // What an admitted sign-in came to.
  void settle(const Key& key, Result result);

 private:
  struct Count {
    int failures = 0;
    int admitted = 0;        // not settled yet
    double lockedUntil = 0;  // base::monotonicNow()
  };
  static std::string mapKey(const Key& key);
  // Tops up the wrong passwords the bound allows, as of now.
  void refill(double now);
  // Forgets the counts not locked now and not under way, when over kMostKeys.
  void prune(double now);

  Limits limits_;
  std::map<std::string, Count> counts_;
  // Wrong passwords without a cookie that the bound still allows (admitted ones not taken off).
  double allowance_;
  double refilledAt_;
  int strangersAdmitted_ = 0;
};

// The cookie the relay hands a device at a right sign-in to `account`: the device's name and a
// MAC of both under the relay's secret `key`. A secret of the device: never logged.
std::string deviceCookie(const std::string& key, const std::string& account,
                         const std::string& device);
// The device named by `cookie` when it is one of `key` for `account`; "" otherwise.
std::string cookieDevice(const std::string& key, const std::string& account,
                         const std::string& cookie);

}  // namespace devserver
