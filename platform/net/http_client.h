// The process-wide HTTP engine: every transfer goes through one libcurl multi handle, several at
// once, reusing connections (TCP_NODELAY on, HTTPS verified, plain HTTP allowed, no "Expect:
// 100-continue"). Results reach the main run loop (see HttpOperation). Thread-safe.
//
// The transfers are driven from the main run loop, which watches each of libcurl's sockets, the
// client's time-out timer and its wake-up descriptor itself: an answer is read and handed to its
// completion on the main thread's own turn, without a hop between threads; a request started on
// the main thread goes out inside start(). A socket left idle in libcurl's connection cache stays
// watched until its server speaks or hangs up, so a kept-alive connection costs no watch changes
// per request. While transfers are in flight, a standby thread waits on the same descriptors;
// when one is ready and the main thread has not driven for 50 ms since (busy with a long task,
// or nobody pumps the loop), the standby thread drives them until it is back, so they still
// progress; their completions then wait for the main loop. A transfer held open with nothing
// to read (a long poll) costs no wake-ups.
//
// When Reachability's testing switch has taken the network away, operations fail at once with
// kErrorNotConnectedToInternet without touching the network.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/http_operation.h"

namespace base {
class Watch;
}

namespace net {

namespace internal {
class CurlTransfer;
}

class HttpClient {
 public:
  // The standby thread's name.
  static constexpr const char* kStandbyThreadName = "http-standby";

  static HttpClient& shared();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Creates and starts an operation.
  std::shared_ptr<HttpOperation> send(HttpRequest request, HttpOperation::Success success,
                                      HttpOperation::Failure failure);

  // Cancels every operation in flight (a simulated relaunch does this).
  void cancelAll();
  // Operations handed over whose transfer has not ended yet. At 0, the completion of every
  // operation that ended is queued on the main thread (it may not have run yet).
  size_t activeCount() const;

 private:
  friend class HttpOperation;
  struct Running;

  HttpClient();
  ~HttpClient();

  // Called by HttpOperation::start() and cancel().
  void enqueue(std::shared_ptr<HttpOperation> operation);
  void abandon(std::shared_ptr<HttpOperation> operation);
  void signal() const;

  // A socket of libcurl's, watched by the main loop.
  struct Socket {
    std::shared_ptr<base::Watch> watch;
    uint32_t events = 0;  // what the watch waits for (base::RunLoop::kReadable, kWritable)
    bool wanted = false;  // false while it idles in libcurl's connection cache
  };

  // The main loop's callbacks.
  void onSocketReady(curl_socket_t socket, uint32_t ready);
  void onWake();
  void onTimer();

  // Each of these runs on whichever thread drives. REQUIRES: curlMu_ held.
  // Lets libcurl act on `socket`; an idle socket that turns ready stops being watched.
  void actOn(curl_socket_t socket, uint32_t ready);
  // Adds new transfers and drops abandoned ones.
  void takeIncoming();
  // Lets libcurl act on its time-outs and hands finished transfers to main.
  void finishTurn();
  void runDueTimeouts();
  void collectFinished();
  void endTransfer(const std::shared_ptr<HttpOperation>& operation,
                   std::optional<HttpResult> result);
  // Keeps a finished transfer's easy handle for a later one.
  void recycle(internal::CurlTransfer& transfer);
  void setWanted(curl_socket_t socket, int what);
  void forget(curl_socket_t socket);
  static int onSocket(CURL* easy, curl_socket_t socket, int what, void* client, void* socketData);
  static int onCloseSocket(void* client, curl_socket_t socket);

  void standbyLoop();
  // Waits on the descriptors the main loop watches until one is ready or their list changes;
  // drives when the main thread leaves them be (`away` says it already did).
  void standbyDrive(bool& away);
  // Tells a standby thread waiting on the old list to take it again. REQUIRES: curlMu_ held.
  void socketsChanged();
  void noteMainDrives();

  mutable std::mutex mu_;
  std::condition_variable standbyCv_;
  std::vector<std::shared_ptr<HttpOperation>> incoming_;
  std::vector<std::shared_ptr<HttpOperation>> abandoned_;
  std::unordered_map<const HttpOperation*, std::weak_ptr<HttpOperation>> active_;
  bool stopping_ = false;
  // The standby thread waits for a first transfer (rather than between two looks): only then
  // does a new transfer wake it, so back-to-back requests cost no thread wake-up each.
  bool standbyParked_ = false;

  // Wakes whichever thread drives (new transfers from other threads, cancellations), and
  // libcurl's time-out.
  int wakeFd_ = -1;
  int timerFd_ = -1;
  // Wakes the standby thread alone: its list of descriptors went stale, or it is to stop.
  int standbyFd_ = -1;
  // Times the main thread drove the transfers: the standby thread steps in only when this
  // stops moving.
  std::atomic<uint64_t> mainDrives_{0};

  // Held by whichever thread drives.
  std::mutex curlMu_;
  struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
  };
  std::unique_ptr<CURLM, MultiCleanup> multi_;
  std::unordered_map<const HttpOperation*, std::unique_ptr<Running>> running_;
  std::unordered_map<curl_socket_t, Socket> sockets_;
  // Easy handles of finished transfers, set up again for the next ones.
  std::vector<CURL*> spareHandles_;
  double armedDeadline_ = -1;   // when timerFd_ expires (steady seconds), or -1
  bool standbyListed_ = false;  // the standby thread waits on the list as it is

  std::shared_ptr<base::Watch> wakeWatch_;
  std::shared_ptr<base::Watch> timerWatch_;
  std::thread standby_;
};

}  // namespace net
