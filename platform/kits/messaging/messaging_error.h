// Error domains and codes of the messaging kit. Code 0 in any domain means "done".
#pragma once

#include "platform/kits/error.h"

namespace kits::messaging {

inline constexpr const char* kStartErrorDomain = "kits.messaging.start";
inline constexpr int kStartErrorInvalidAppKey = 2;  // not 8 decimal digits
// Any other non-zero start code is the service's; 100 means "go on without a kit object".

inline constexpr const char* kLoginErrorDomain = "kits.messaging.login";
inline constexpr int kLoginErrorWrongPassword = 1;
inline constexpr int kLoginErrorEmptyCredentials = 2;
inline constexpr int kLoginErrorCancelled = 6;  // a newer login or a logout came first
inline constexpr int kLoginErrorNoSuchAccount = 41;

inline Error loginError(int code, std::string message) {
  return Error{kLoginErrorDomain, code, std::move(message)};
}

}  // namespace kits::messaging
