// A programmed answer of the local server stand-in for one endpoint: what it sends, and how
// badly it behaves while sending it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/value.h"

namespace devserver {

struct Answer {
  std::string body;
  int status = 200;
  std::string contentType = "application/json; charset=utf-8";
  // Real seconds to wait before answering (a stop cuts the wait short).
  double delaySeconds = 0;
  // Held back until DevServer::releaseHeldAnswers() after the request came, or a stop; lets a
  // test order an answer against its own steps without waiting any time for it.
  bool held = false;
  // Sends the headers and half the body, then closes the connection.
  bool dropMidBody = false;
  // Extra headers (a redirect's Location, ...).
  std::vector<std::pair<std::string, std::string>> headers;

  // `value` as JSON text.
  static Answer json(const base::Value& value, int status = 200);
  static Answer text(std::string body, std::string contentType, int status = 200);
  // A redirect to `location` (absolute or relative to the request).
  static Answer redirect(std::string location, int status = 302);
};

}  // namespace devserver
