// The error value the kits hand to their callbacks: which kit (domain), a code of that kit's own
// and a message for people. A plain value; copy it freely.
#pragma once

#include <string>

namespace kits {

struct Error {
  std::string domain;
  int code = 0;
  std::string message;
  // A refusal for a while: seconds until trying again is worth it (0: none said).
  double retryAfterSeconds = 0;
};

}  // namespace kits
