// An answer written straight to a connection's socket, for a connection libmicrohttpd must not
// take back to answer: one whose client has sent its end of file while the request waited,
// which libmicrohttpd, reading that end first, would close unanswered. The connection closes
// after it ("Connection: close").
#pragma once

#include <string>

#include "devserver/http_server.h"

namespace devserver {

// The bytes of `response` as written to the socket (a dropMidBody answer carries half its body);
// the answer to a HEAD request, `head`, says the length of its body and carries none.
std::string writtenAnswer(const HttpServer::Response& response, bool head);

}  // namespace devserver
