#include "devserver/written_answer.h"

#include <microhttpd.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>

namespace devserver {

bool writeAnswer(int fd, const HttpServer::Response& response, double seconds) {
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " +
                    MHD_get_reason_phrase_for(static_cast<unsigned>(response.status)) + "\r\n";
  if (!response.contentType.empty()) out += "Content-Type: " + response.contentType + "\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  out +=
      "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
  out.append(response.body, 0,
             response.dropMidBody ? response.body.size() / 2 : response.body.size());
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  std::string_view left = out;
  while (!left.empty()) {
    ssize_t sent = ::send(fd, left.data(), left.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (sent > 0) {
      left.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd writable{fd, POLLOUT, 0};
    if (wait.count() <= 0 || poll(&writable, 1, static_cast<int>(wait.count())) <= 0) return false;
  }
  return !response.dropMidBody;
}

}  // namespace devserver
