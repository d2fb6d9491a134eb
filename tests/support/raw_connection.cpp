/*
 * Wraps one blocking loopback TCP socket. Every read goes through a template that polls against a
 * steady-clock deadline until a completion test passes, the peer closes or the deadline passes,
 * and a close by the server is kept in closedByServer_ so later reads and trickle stop early.
 */
#include "tests/support/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace tvltest {

RawConnection::RawConnection(int port) {
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A failed connect leaves fd_ at -1, which connected() and send report.
  if (fd_ >= 0 && connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close();
  }
}

RawConnection::~RawConnection() {
  close();
}

bool RawConnection::send(std::string_view bytes) {
  while (fd_ >= 0 && !bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE; short writes
    // loop on the rest.
    ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return fd_ >= 0;
}

template <class Done>
std::string RawConnection::read(double guardSeconds, Done done) {
  std::string answer;
  auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(guardSeconds);
  while (fd_ >= 0 && !closedByServer_ && !done(answer)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        guard - std::chrono::steady_clock::now());
    pollfd in{fd_, POLLIN, 0};
    // The time left is rounded down to milliseconds, so under one millisecond left ends the read;
    // a poll timeout returns without marking a close.
    if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
    // Zero bytes or an error is taken as the server closing.
    if (n <= 0) {
      closedByServer_ = true;
      break;
    }
    answer.append(buffer, static_cast<size_t>(n));
  }
  return answer;
}

std::string RawConnection::readToClose(double guardSeconds) {
  return read(guardSeconds, [](const std::string&) { return false; });
}

std::string RawConnection::readUntil(std::string_view text, double guardSeconds) {
  return read(guardSeconds,
              [&](const std::string& answer) { return answer.find(text) != std::string::npos; });
}

std::string RawConnection::readAnswer(double guardSeconds) {
  return read(guardSeconds, [](const std::string& answer) {
    size_t headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    std::string head = answer.substr(0, headEnd);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The head is lower-cased and the header must follow a line break, so the status line cannot
    // match; with no header the body length is 0. E.g. head end at 38 and Content-Length: 5 are
    // complete at 38 + 4 + 5 = 47 bytes.
    size_t length = head.find("\r\ncontent-length:");
    size_t body = length == std::string::npos
                      ? 0
                      : std::strtoull(head.c_str() + length + std::strlen("\r\ncontent-length:"),
                                      nullptr, 10);
    return answer.size() >= headEnd + 4 + body;
  });
}

bool RawConnection::trickle(std::string_view bytes, double secondsPerByte, std::string* answer) {
  for (char byte : bytes) {
    if (!send(std::string_view(&byte, 1))) return false;
    // The pace of a client trickling its request, cut short when the server closes.
    *answer += readToClose(secondsPerByte);
    if (closedByServer_) return false;
  }
  return true;
}

bool RawConnection::waitForClose(double guardSeconds) {
  readToClose(guardSeconds);
  return closedByServer_;
}

void RawConnection::finishSending() {
  if (fd_ >= 0) shutdown(fd_, SHUT_WR);
}

void RawConnection::close(bool reset) {
  if (fd_ < 0) return;
  if (reset) {
    // Lingering for zero seconds makes close send a reset instead of a FIN.
    linger now{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
  }
  ::close(fd_);
  fd_ = -1;
}

std::string rawAnswer(int port, std::string_view request) {
  RawConnection connection(port);
  if (!connection.send(request)) return "";
  return connection.readToClose();
}

}  // namespace tvltest
