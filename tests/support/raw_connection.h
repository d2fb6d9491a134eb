// A bare TCP connection to a server on the loopback, for tests that send what no HTTP client
// would: headers a byte at a time, a body that stops, two lengths, a close while an answer is
// held. Waits are bounded by real time only as a guard against a hung server.
#pragma once

#include <string>
#include <string_view>

namespace tvltest {

class RawConnection {
 public:
  // Connects to 127.0.0.1:`port`; see connected().
  explicit RawConnection(int port);
  ~RawConnection();

  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return fd_ >= 0; }
  // False when the server has closed the connection or it was never made.
  bool send(std::string_view bytes);
  // What the server sends until it closes the connection; what came by then after
  // `guardSeconds`.
  std::string readToClose(double guardSeconds = 30);
  // What the server sends until `text` has come (or it closes, or `guardSeconds` pass).
  std::string readUntil(std::string_view text, double guardSeconds = 30);
  // Sends `bytes` one at a time, each `secondsPerByte` after the one before unless the server
  // closes the connection meanwhile: true when all went out first. What the server sent comes
  // into `answer`.
  bool trickle(std::string_view bytes, double secondsPerByte, std::string* answer);
  // One whole answer: its head and the body its Content-Length gives (what came when the server
  // closed or `guardSeconds` passed first).
  std::string readAnswer(double guardSeconds = 30);
  // True once the server has closed the connection (what it sent before is skipped); false
  // when `guardSeconds` pass first.
  bool waitForClose(double guardSeconds = 30);
  // Sends no more (a FIN) but still reads.
  void finishSending();
  // Closes the connection: a FIN, or a reset (RST) with `reset`.
  void close(bool reset = false);

 private:
  // Reads what comes until `done` says so, the server closes, or the guard passes.
  template <class Done>
  std::string read(double guardSeconds, Done done);

  int fd_ = -1;
  bool closedByServer_ = false;
};

// The server at `port`'s whole answer to `request` (sent at once), until it closes.
std::string rawAnswer(int port, std::string_view request);

}  // namespace tvltest
