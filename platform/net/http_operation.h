// One HTTP transfer with its completions. Created on any thread, started and cancelled from any
// thread; the HttpClient drives its transfer (see http_client.h). Exactly one completion runs, on
// the main run loop, unless the operation is cancelled first: a cancelled operation never calls
// either, even when its transfer had already ended. The completions (and whatever they hold)
// are destroyed on the main thread once the operation is over; a cancel made on the main thread
// destroys them before it returns.
//
// Success: status 200-299. Failure: everything else, with an Error (see http_error.h); a failure
// that got an answer (status 500, a partial body) still carries its status, headers and body.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/http_request.h"

namespace net {

class HttpOperation : public std::enable_shared_from_this<HttpOperation> {
 public:
  using Success = std::function<void(HttpOperation& operation, const std::string& body)>;
  using Failure = std::function<void(HttpOperation& operation, const Error& error)>;

  // Either completion may be empty.
  static std::shared_ptr<HttpOperation> create(HttpRequest request, Success success,
                                               Failure failure);

  HttpOperation(const HttpOperation&) = delete;
  HttpOperation& operator=(const HttpOperation&) = delete;

  // Hands the operation to HttpClient::shared(). A second start, or a start after cancel(), does
  // nothing.
  void start();
  // After cancel() returns, no completion of this operation begins. Harmless when repeated or
  // when the operation already completed.
  void cancel();

  bool isCancelled() const { return state_.load() == State::kCancelled; }
  // True once a completion has begun.
  bool isFinished() const { return state_.load() == State::kFinished; }

  // Immutable; readable from any thread.
  const HttpRequest& request() const { return request_; }

  // The answer. REQUIRES: on the main thread, once a completion has begun (inside it or later);
  // empty before.
  const HttpResponse& response() const { return result_.response; }
  const std::string& responseData() const { return result_.body; }
  // The body as text (see bodyText()).
  std::string responseString() const { return bodyText(result_); }
  const std::optional<Error>& error() const { return result_.error; }

 private:
  friend class HttpClient;
  enum class State { kIdle, kRunning, kFinished, kCancelled };

  HttpOperation(HttpRequest request, Success success, Failure failure);

  // Runs on the main thread: keeps `result` and calls the matching completion unless cancelled;
  // with no result (an abandoned transfer) only lets the completions go. Either way the
  // completions are destroyed here.
  void deliver(std::optional<HttpResult> result);

  const HttpRequest request_;
  Success success_;
  Failure failure_;
  std::atomic<State> state_{State::kIdle};
  HttpResult result_;
};

}  // namespace net
