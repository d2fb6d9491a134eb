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
// The relay answered but could not sign in now (a status of 500 or more); tried again as after
// no answer when signing in again.
inline constexpr int kLoginErrorUnavailable = -2;
// Too many wrong passwords (of this device, of strangers, or across the service): the error's
// retryAfterSeconds says when to try again.
inline constexpr int kLoginErrorTooManyAttempts = 1002;

inline Error loginError(int code, std::string message) {
  return Error{kLoginErrorDomain, code, std::move(message)};
}

// Sending, tribes, contacts and settings: the relay's codes, and the kit's own below.
inline constexpr const char* kServiceErrorDomain = "kits.messaging.service";
inline constexpr int kServiceErrorNoAnswer = -1;  // the relay could not be reached
// The relay (or the upload) answered but could not do it now: a send is tried again as after
// no answer.
inline constexpr int kServiceErrorUnavailable = -2;
inline constexpr int kServiceErrorNotSignedIn = 3;
inline constexpr int kServiceErrorNotFound = 4;  // no such conversation, message or file
inline constexpr int kServiceErrorSignedInElsewhere = 1000;
inline constexpr int kServiceErrorNoSession = 1001;    // the relay does not know the session
inline constexpr int kServiceErrorBlacklisted = 2001;  // the receiver blacklisted the sender
inline constexpr int kServiceErrorNotOwner = 2002;
inline constexpr int kServiceErrorNotMember = 2003;
inline constexpr int kServiceErrorNoSuchTribe = 2004;
inline constexpr int kServiceErrorNoSuchPerson = 2005;
inline constexpr int kServiceErrorBodyRefused = 2006;  // only text and pictures leave a client
inline constexpr int kServiceErrorTooLarge = 2007;     // over the relay's message size limit

}  // namespace kits::messaging
