// The process-wide HTTP engine: one worker thread drives every transfer through libcurl's multi
// interface, several at once, reusing connections (TCP_NODELAY on, HTTPS verified, plain HTTP
// allowed, no "Expect: 100-continue"). Results reach the main run loop (see HttpOperation).
// Thread-safe.
//
// When Reachability's testing switch has taken the network away, operations fail at once with
// kErrorNotConnectedToInternet without touching the network.
#pragma once

#include <curl/curl.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/net/http_operation.h"

namespace net {

namespace internal {
class CurlTransfer;
}

class HttpClient {
 public:
  static HttpClient& shared();

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Creates and starts an operation.
  std::shared_ptr<HttpOperation> send(HttpRequest request, HttpOperation::Success success,
                                      HttpOperation::Failure failure);

  // Cancels every operation in flight (a simulated relaunch does this).
  void cancelAll();
  // Operations handed over and not yet ended on the worker.
  size_t activeCount() const;

 private:
  friend class HttpOperation;
  struct Running;

  HttpClient();
  ~HttpClient();

  // Called by HttpOperation::start() and cancel().
  void enqueue(std::shared_ptr<HttpOperation> operation);
  void abandon(std::shared_ptr<HttpOperation> operation);

  void workerLoop();
  // Worker thread: adds new transfers, drops abandoned ones, hands finished ones to main.
  void takeIncoming();
  void collectFinished();
  void endOnWorker(const std::shared_ptr<HttpOperation>& operation,
                   std::optional<HttpResult> result);

  mutable std::mutex mu_;
  std::vector<std::shared_ptr<HttpOperation>> incoming_;
  std::vector<std::shared_ptr<HttpOperation>> abandoned_;
  std::unordered_map<const HttpOperation*, std::weak_ptr<HttpOperation>> active_;
  bool stopping_ = false;

  CURLM* multi_ = nullptr;
  // Worker thread only.
  std::unordered_map<const HttpOperation*, std::unique_ptr<Running>> running_;
  std::thread worker_;
};

}  // namespace net
