#include "platform/net/http_client.h"

#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/net/curl_transfer.h"
#include "platform/net/reachability.h"

namespace net {

struct HttpClient::Running {
  std::shared_ptr<HttpOperation> operation;
  std::unique_ptr<internal::CurlTransfer> transfer;
};

HttpClient& HttpClient::shared() {
  static HttpClient client;
  return client;
}

HttpClient::HttpClient() {
  // The main loop must outlive the worker, which posts to it until joined.
  base::RunLoop::main();
  internal::ensureCurlInitialized();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { workerLoop(); });
  // A relaunched process has no transfers in flight.
  base::onRelaunch([this] { cancelAll(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_);
  worker_.join();
  for (auto& [key, running] : running_) {
    curl_multi_remove_handle(multi_, running->transfer->handle());
  }
  running_.clear();
  curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpOperation> HttpClient::send(HttpRequest request, HttpOperation::Success success,
                                                HttpOperation::Failure failure) {
  auto operation =
      HttpOperation::create(std::move(request), std::move(success), std::move(failure));
  operation->start();
  return operation;
}

void HttpClient::enqueue(std::shared_ptr<HttpOperation> operation) {
  if (Reachability::shared().isNetworkTakenAway()) {
    base::dispatchMain([operation] { operation->deliver(internal::networkTakenAwayResult()); });
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mu_);
    active_[operation.get()] = operation;
    incoming_.push_back(std::move(operation));
  }
  curl_multi_wakeup(multi_);
}

void HttpClient::abandon(std::shared_ptr<HttpOperation> operation) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    abandoned_.push_back(std::move(operation));
  }
  curl_multi_wakeup(multi_);
}

void HttpClient::cancelAll() {
  std::vector<std::shared_ptr<HttpOperation>> live;
  {
    std::lock_guard<std::mutex> lock(mu_);
    for (auto& [key, weak] : active_) {
      if (auto operation = weak.lock()) live.push_back(std::move(operation));
    }
  }
  for (auto& operation : live) operation->cancel();
}

size_t HttpClient::activeCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return active_.size();
}

void HttpClient::workerLoop() {
  while (true) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (stopping_) return;
    }
    takeIncoming();
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    collectFinished();
    curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
  }
}

void HttpClient::takeIncoming() {
  std::vector<std::shared_ptr<HttpOperation>> incoming, abandoned;
  {
    std::lock_guard<std::mutex> lock(mu_);
    incoming.swap(incoming_);
    abandoned.swap(abandoned_);
  }
  for (auto& operation : incoming) {
    if (operation->isCancelled()) {
      endOnWorker(operation, std::nullopt);
      continue;
    }
    auto transfer = std::make_unique<internal::CurlTransfer>(operation->request());
    if (transfer->handle()) curl_easy_setopt(transfer->handle(), CURLOPT_PRIVATE, operation.get());
    if (!transfer->handle() || curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK) {
      endOnWorker(operation, transfer->finish(CURLE_FAILED_INIT));
      continue;
    }
    running_[operation.get()] = std::make_unique<Running>(Running{operation, std::move(transfer)});
  }
  for (auto& operation : abandoned) {
    auto it = running_.find(operation.get());
    // Not running any more: its result is already on its way to main, where it will be dropped.
    if (it == running_.end()) continue;
    curl_multi_remove_handle(multi_, it->second->transfer->handle());
    running_.erase(it);
    endOnWorker(operation, std::nullopt);
  }
}

void HttpClient::collectFinished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* key = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &key);
    auto it = running_.find(static_cast<const HttpOperation*>(key));
    if (it == running_.end()) continue;
    std::unique_ptr<Running> running = std::move(it->second);
    running_.erase(it);
    CURLcode code = message->data.result;
    curl_multi_remove_handle(multi_, running->transfer->handle());
    endOnWorker(running->operation, running->transfer->finish(code));
  }
}

void HttpClient::endOnWorker(const std::shared_ptr<HttpOperation>& operation,
                             std::optional<HttpResult> result) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    active_.erase(operation.get());
  }
  base::dispatchMain(
      [operation, result = std::move(result)]() mutable { operation->deliver(std::move(result)); });
}

}  // namespace net
