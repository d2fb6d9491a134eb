/*
 * Maps a relay answer code to an Error in kServiceErrorDomain, always keeping the code itself and
 * adding a readable message for each code the kit names.
 */
#include "platform/kits/messaging/session.h"

#include "platform/kits/messaging/messaging_error.h"

namespace kits::messaging::internal {

Error serviceError(int code) {
  std::string message;
  switch (code) {
    // Code 0 means done: the Error keeps an empty message, and callers test error.code rather than
    // the text.
    case 0:
      break;
    case kServiceErrorNoAnswer:
      message = "the messaging service could not be reached";
      break;
    case kServiceErrorUnavailable:
      message = "the messaging service could not do it now";
      break;
    case kServiceErrorNotSignedIn:
      message = "not signed in";
      break;
    case kServiceErrorNotFound:
      message = "not found";
      break;
    case kServiceErrorBlacklisted:
      message = "the receiver does not accept messages from you";
      break;
    case kServiceErrorNotOwner:
      message = "only the tribe's owner may do that";
      break;
    case kServiceErrorNotMember:
      message = "not a member of the tribe";
      break;
    case kServiceErrorBodyRefused:
      message = "this kind of message cannot be sent";
      break;
    case kServiceErrorTooLarge:
      message = "the message is too large to send";
      break;
    default:
      // Any other code, such as 42, reads "the messaging service refused (42)".
      message = "the messaging service refused (" + std::to_string(code) + ")";
  }
  return Error{kServiceErrorDomain, code, message};
}

}  // namespace kits::messaging::internal
