/*
 * Builds an HTTP/1.1 answer as one string: status line, headers, then the body.
 */
#include "devserver/written_answer.h"

#include <microhttpd.h>

#include <string>

namespace devserver {

std::string writtenAnswer(const HttpServer::Response& response, bool head) {
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                    MHD_get_reason_phrase_for(static_cast<unsigned>(response.status)) + "\r\n";
  if (!response.contentType.empty()) out += "Content-Type: " + response.contentType + "\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  out +=
      "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
  if (head) return out;
  // Content-Length still counts the whole body, so a 10-byte dropMidBody answer sends 5 bytes and
  // the client sees it end short.
  out.append(response.body, 0,
             response.dropMidBody ? response.body.size() / 2 : response.body.size());
  return out;
}

}  // namespace devserver
