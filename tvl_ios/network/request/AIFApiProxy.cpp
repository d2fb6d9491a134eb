/*
 * Sends every request of the layer. Each call* method has the request generator build its kind of
 * request and hands it to callApiWithRequest. That method numbers the request, records its HTTP
 * operation in the dispatch table under that id and starts it. A completion first removes its id
 * from the table; if the id is already gone (cancelled or reset), nothing else happens. Otherwise
 * the answer is logged, wrapped in an AIFURLResponse and routed to success or fail. The mutex
 * guards the table and the last id handed out, while operations are started and cancelled outside
 * it.
 */
#include "tvl_ios/network/request/AIFApiProxy.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/process_wide.h"
#include "platform/base/value_readers.h"
#include "platform/net/http_operation.h"
#include "tvl_ios/network/request/AIFLogger.h"
#include "tvl_ios/network/request/AIFRequestGenerator.h"

AIFApiProxy& AIFApiProxy::sharedInstance() {
  // Never destroyed: a request still in flight at exit holds its manager, whose destructor
  // cancels its requests here. A relaunch starts numbering at 1 with nothing in flight.
  static AIFApiProxy& proxy =
      base::processWide(new AIFApiProxy, [](AIFApiProxy& created) { created.resetForRelaunch(); });
  return proxy;
}

AIFApiProxy::AIFApiProxy() = default;

long long AIFApiProxy::callPOSTWithParams(const base::Value& params,
                                          const std::string& serviceIdentifier,
                                          const std::string& methodName, AIFCallback success,
                                          AIFCallback fail) {
  AIFURLRequest request =
      AIFRequestGenerator::sharedInstance().generatePOSTRequestWithServiceIdentifier(
          serviceIdentifier, params, methodName);
  return callApiWithRequest(request, std::move(success), std::move(fail));
}

long long AIFApiProxy::callGETWithParams(const base::Value& params,
                                         const std::string& serviceIdentifier,
                                         const std::string& methodName, AIFCallback success,
                                         AIFCallback fail) {
  AIFURLRequest request =
      AIFRequestGenerator::sharedInstance().generateGETRequestWithServiceIdentifier(
          serviceIdentifier, params, methodName);
  return callApiWithRequest(request, std::move(success), std::move(fail));
}

long long AIFApiProxy::callRestfulGETWithParams(const base::Value& params,
                                                const std::string& serviceIdentifier,
                                                const std::string& methodName, AIFCallback success,
                                                AIFCallback fail) {
  AIFURLRequest request =
      AIFRequestGenerator::sharedInstance().generateRestfulGETRequestWithServiceIdentifier(
          serviceIdentifier, params, methodName);
  return callApiWithRequest(request, std::move(success), std::move(fail));
}

long long AIFApiProxy::callRestfulPOSTWithParams(const base::Value& params,
                                                 const std::string& serviceIdentifier,
                                                 const std::string& methodName, AIFCallback success,
                                                 AIFCallback fail) {
  AIFURLRequest request =
      AIFRequestGenerator::sharedInstance().generateRestfulPOSTRequestWithServiceIdentifier(
          serviceIdentifier, params, methodName);
  return callApiWithRequest(request, std::move(success), std::move(fail));
}

long long AIFApiProxy::callGoogleMapAPIWithParams(const base::Value& params,
                                                  const std::string& serviceIdentifier,
                                                  AIFCallback success, AIFCallback fail) {
  AIFURLRequest request =
      AIFRequestGenerator::sharedInstance().generateGoolgeMapAPIRequestWithParams(
          params, serviceIdentifier);
  return callApiWithRequest(request, std::move(success), std::move(fail));
}

long long AIFApiProxy::callApiWithRequest(const AIFURLRequest& request, AIFCallback success,
                                          AIFCallback fail) {
  // The request is copied into a shared pointer so that both completion handlers, and every
  // response built from them, hold the same sent request after the caller's object is gone.
  auto sent = std::make_shared<const AIFURLRequest>(request);
  std::unique_lock<std::mutex> lock(mu_);
  // The id is taken under the same lock that later records the operation, so ids and table entries
  // stay in step across threads.
  long long requestId = generateRequestIdLocked();

  auto onSuccess = [this, requestId, sent, success, fail](net::HttpOperation& operation,
                                                          const std::string& body) {
    // Removing the entry is how a completion claims it. A cancelled or reset request is already
    // out of the table, so its callbacks do not run, and each request's callbacks can run at most
    // once.
    if (!takeFromDispatchTable(requestId)) return;
    std::string text = operation.responseString();
    AIFLogger::logDebugInfoWithResponse(operation.response(), text, *sent, std::nullopt);
    AIFURLResponsePtr response = AIFURLResponse::initWithResponseString(
        std::move(text), requestId, sent, body, AIFResponseStatusOK);
    const base::Value* content = response->content();
    // Only a JSON object is checked. {"code":200} goes to success, while {"code":401}, or {} whose
    // missing code reads as 0, goes to fail. A JSON array or a body that is not JSON goes to
    // success.
    bool serverFailed =
        content && content->is_object() && base::intValue(base::member(*content, "code")) != 200;
    // An empty callback on the chosen route is skipped; the other route is not tried instead.
    const AIFCallback& route = serverFailed ? fail : success;
    if (route) route(response);
  };
  auto onFailure = [this, requestId, sent, fail](net::HttpOperation& operation,
                                                 const net::Error& error) {
    if (!takeFromDispatchTable(requestId)) return;
    std::string text = operation.responseString();
    AIFLogger::logDebugInfoWithResponse(operation.response(), text, *sent, error);
    // The failure path passes the operation's raw response data, whereas the success path passes
    // the body given to the handler.
    AIFURLResponsePtr response = AIFURLResponse::initWithResponseString(
        std::move(text), requestId, sent, operation.responseData(), error);
    if (fail) fail(response);
  };

  std::shared_ptr<net::HttpOperation> operation =
      net::HttpOperation::create(request.httpRequest(), std::move(onSuccess), std::move(onFailure));
  // The operation is recorded before the lock is released and before it starts, so a completion
  // can always find its id. start runs after unlocking, so nothing it does waits on the mutex held
  // here.
  dispatchTable_[requestId] = operation;
  lock.unlock();
  operation->start();
  return requestId;
}

void AIFApiProxy::cancelRequestWithRequestID(long long requestID) {
  std::shared_ptr<net::HttpOperation> operation;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = dispatchTable_.find(requestID);
    if (it == dispatchTable_.end()) return;
    // The entry is moved out and erased under the lock, and the operation is cancelled after
    // unlocking. A completion that still fires then finds no entry and calls nothing.
    operation = std::move(it->second);
    dispatchTable_.erase(it);
  }
  operation->cancel();
}

void AIFApiProxy::cancelRequestWithRequestIDList(const std::vector<long long>& requestIDList) {
  // Each id is handled with its own lock, and unknown ids are skipped.
  for (long long requestID : requestIDList) cancelRequestWithRequestID(requestID);
}

long long AIFApiProxy::generateRequestId() {
  std::lock_guard<std::mutex> lock(mu_);
  return generateRequestIdLocked();
}

long long AIFApiProxy::generateRequestIdLocked() {
  long long next = 1;
  // Numbering starts at 1 when nothing has been handed out yet, and wraps back to 1 at the largest
  // long long rather than overflowing. For example, a recorded 41 gives 42.
  if (recordedRequestId_ && *recordedRequestId_ != std::numeric_limits<long long>::max()) {
    next = *recordedRequestId_ + 1;
  }
  recordedRequestId_ = next;
  return next;
}

std::optional<long long> AIFApiProxy::recordedRequestId() const {
  std::lock_guard<std::mutex> lock(mu_);
  return recordedRequestId_;
}

// The next generated id follows from this value: value plus one, or 1 for nullopt or for the
// largest long long.
void AIFApiProxy::setRecordedRequestId(std::optional<long long> requestId) {
  std::lock_guard<std::mutex> lock(mu_);
  recordedRequestId_ = requestId;
}

std::vector<long long> AIFApiProxy::dispatchTableIds() const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<long long> ids;
  // std::map iterates in key order, which gives the ascending order of ids.
  for (const auto& entry : dispatchTable_) ids.push_back(entry.first);
  return ids;
}

bool AIFApiProxy::takeFromDispatchTable(long long requestId) {
  std::lock_guard<std::mutex> lock(mu_);
  return dispatchTable_.erase(requestId) > 0;
}

// Runs when the process-wide instance is reused for a relaunch. The table is emptied and numbering
// is cleared under the lock, then every pending operation is cancelled outside it. Their
// completions then find no entry and stay silent.
void AIFApiProxy::resetForRelaunch() {
  std::map<long long, std::shared_ptr<net::HttpOperation>> table;
  {
    std::lock_guard<std::mutex> lock(mu_);
    table.swap(dispatchTable_);
    recordedRequestId_.reset();
  }
  for (auto& entry : table) entry.second->cancel();
}
