// How a put ended: the HTTP status and, on failure, a kits::Error of domain kUploadErrorDomain.
// A plain value.
#pragma once

#include <optional>
#include <string>

#include "platform/kits/error.h"

namespace kits {

inline constexpr const char* kUploadErrorDomain = "kits.upload";

enum UploadErrorCode : int {
  kUploadErrorInvalidArgument = 1,  // no bytes to put
  kUploadErrorInvalidToken = 2,     // no token
  kUploadErrorTimedOut = 3,         // the put's time-out passed
  kUploadErrorNetwork = 4,          // the transfer failed (the message says how)
  kUploadErrorServerRefused = 5,    // a status outside 200-299 (the message is the store's)
  kUploadErrorBadAnswer = 6,        // 200-299 but no JSON dictionary
};

struct UploadResponseInfo {
  // The store's HTTP status; 0 when none arrived.
  int statusCode = 0;
  std::optional<Error> error;
  // Real seconds from the put to its end.
  double duration = 0;

  bool isOK() const { return !error.has_value(); }
};

}  // namespace kits
