// Slows the guessing of a password: after kFreeFailures wrong passwords in a row an account
// refuses sign-ins for a second, twice as long after each further wrong one (up to
// kLongestLockSeconds). A refused sign-in is answered at once, never held; a right password
// once the lock is over signs in and starts the count afresh. Times come from base::clock().
// Not thread-safe.
#pragma once

#include <map>
#include <string>

namespace devserver {

class SignInThrottle {
 public:
  static constexpr int kFreeFailures = 5;
  static constexpr double kLongestLockSeconds = 300;

  // Seconds until `id` may try again; 0 when it may now.
  double lockedFor(const std::string& id) const;
  // A wrong password for `id`.
  void failed(const std::string& id);
  // A right one.
  void succeeded(const std::string& id) { failures_.erase(id); }

 private:
  struct Failures {
    int count = 0;
    double lockedUntil = 0;  // base::monotonicNow()
  };
  // Accounts with wrong passwords since their last sign-in: no more entries than accounts.
  std::map<std::string, Failures> failures_;
};

}  // namespace devserver
