#include "platform/net/http_operation.h"

#include "platform/base/run_loop.h"
#include "platform/net/http_client.h"

namespace net {

std::shared_ptr<HttpOperation> HttpOperation::create(HttpRequest request, Success success,
                                                     Failure failure) {
  return std::shared_ptr<HttpOperation>(
      new HttpOperation(std::move(request), std::move(success), std::move(failure)));
}

HttpOperation::HttpOperation(HttpRequest request, Success success, Failure failure)
    : request_(std::move(request)), success_(std::move(success)), failure_(std::move(failure)) {}

void HttpOperation::start() {
  State expected = State::kIdle;
  if (!state_.compare_exchange_strong(expected, State::kRunning)) return;
  HttpClient::shared().enqueue(shared_from_this());
}

void HttpOperation::cancel() {
  State was = state_.load();
  while (was == State::kIdle || was == State::kRunning) {
    if (state_.compare_exchange_weak(was, State::kCancelled)) break;
  }
  if (was == State::kRunning) {
    HttpClient::shared().abandon(shared_from_this());
  } else if (was == State::kIdle) {
    // Never started: nothing else will let the completions go on the main thread.
    base::dispatchMain([self = shared_from_this()] { self->deliver(std::nullopt); });
  } else {
    return;
  }
  // On the main thread the completions go with the cancel rather than a turn later: what they
  // hold (a manager, its screen) must not outlive it, as across a simulated relaunch, where
  // request numbers start again.
  if (base::isMainThread()) {
    Success success = std::move(success_);
    Failure failure = std::move(failure_);
    success_ = nullptr;
    failure_ = nullptr;
  }
}

void HttpOperation::deliver(std::optional<HttpResult> result) {
  Success success = std::move(success_);
  Failure failure = std::move(failure_);
  success_ = nullptr;
  failure_ = nullptr;
  State expected = State::kRunning;
  if (!result || !state_.compare_exchange_strong(expected, State::kFinished)) return;
  result_ = std::move(*result);
  if (result_.error) {
    if (failure) failure(*this, *result_.error);
  } else if (success) {
    success(*this, result_.body);
  }
}

}  // namespace net
