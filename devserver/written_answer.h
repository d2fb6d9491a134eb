// An answer written straight to a connection's socket, for a connection libmicrohttpd must not
// take back to answer: one whose client has sent its end of file while the request waited,
// which libmicrohttpd, reading that end first, would close unanswered. The connection closes
// after it ("Connection: close").
#pragma once

#include "devserver/http_server.h"

namespace devserver {

// Writes `response` to `fd` (non-blocking), waiting at most `seconds` for a client that does not
// read; true when all of it went out (a dropMidBody answer never does: half its body goes).
bool writeAnswer(int fd, const HttpServer::Response& response, double seconds);

}  // namespace devserver
