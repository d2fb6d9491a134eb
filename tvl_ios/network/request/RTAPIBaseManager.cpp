/*
 * Runs an API manager's request pipeline. callAPI reforms the parameters and stores them in
 * apiParams, then asks, in this order, the interceptor, the validator, the response cache and
 * reachability. send then hands the parameters to the shared request proxy with success and fail
 * closures that hold a shared_ptr to the manager. Answers come back through successedOnCallingAPI
 * or failedOnCallingAPI. These keep fetchedRawData and errorType, drop the request id from
 * requestIdList, and call the before hook, the weak delegate and the after hook in that order. A
 * cached answer is rebuilt on the main loop and takes the same success road, without being saved
 * again.
 */
#include "tvl_ios/network/request/RTAPIBaseManager.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/main_thread.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/request/AIFApiProxy.h"
#include "tvl_ios/network/request/AIFAppContext.h"
#include "tvl_ios/network/request/AIFLogger.h"
#include "tvl_ios/network/request/AIFServiceFactory.h"

// fetchedRawData_ starts as a null value, so fetchedRawData() can always dereference it.
RTAPIBaseManager::RTAPIBaseManager()
    : fetchedRawData_(std::make_shared<const base::Value>()),
      apiParams_(std::make_unique<base::Value>(base::Value::object())) {}

RTAPIBaseManager::~RTAPIBaseManager() {
  cancelAllRequests();
}

RTAPIResponseCache& RTAPIBaseManager::cache() {
  // With no cache set, calls go to the shared cache, returned by reference.
  return cache_ ? *cache_ : RTAPISharedResponseCache();
}

bool RTAPIBaseManager::isReachable() {
  bool reachable = AIFAppContext::sharedInstance().isReachable();
  // errorType is set here, before any delegate hears of the failure.
  if (!reachable) errorType_ = RTAPIErrorKindNoNetwork;
  return reachable;
}

bool RTAPIBaseManager::isUsedCanche() {
  // Looks up with apiParams(), the reformed parameters of the latest call.
  return shouldCache() &&
         cache()
             .fetchCachedDataWithServiceIdentifier(serviceType(), methodName(), apiParams())
             .has_value();
}

long long RTAPIBaseManager::loadData() {
  auto source = paramSource_.lock();
  // With no parameter source, or one that is gone, the call goes on with an empty object.
  return loadDataWithParams(source ? source->paramsForApi(*this) : base::Value::object());
}

long long RTAPIBaseManager::refreshData() {
  auto source = paramSource_.lock();
  return refreshDataWithParams(source ? source->paramsForApi(*this) : base::Value::object());
}

long long RTAPIBaseManager::loadDataWithParams(const base::Value& params) {
  return callAPI(params, true);
}

long long RTAPIBaseManager::refreshDataWithParams(const base::Value& params) {
  return callAPI(params, false);
}

// Any thread may call: the two failures found before sending call back on the caller's thread,
// answers come on the main thread.
long long RTAPIBaseManager::callAPI(const base::Value& params, bool mayUseCache) {
  // A delegate may drop its last reference to the manager inside a callback.
  std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
  // weak_from_this is empty when the manager was not made by a shared_ptr; with asserts off, the
  // call returns 0.
  assert(self && "API managers are held by shared_ptr (makeManager)");
  if (!self) return 0;

  static const base::Value kNoParams = base::Value::object();
  // Parameters that are not an object are replaced before reforming, and a non-object result is
  // replaced after it; for example, [1,2] becomes {}.
  base::Value reformed = reformParams(params.is_object() ? params : kNoParams);
  if (!reformed.is_object()) reformed = base::Value::object();
  *apiParams_ = reformed;

  // A veto returns 0 without any callback, and apiParams keeps the new parameters.
  if (!shouldCallAPIWithParams(reformed)) return 0;

  auto validator = validator_.lock();
  // A missing validator counts as a rejection, so the call fails with InvalidParams.
  if (!validator || !validator->isCorrectWithParamsData(*this, reformed)) {
    failedOnCallingAPI(nullptr, RTAPIErrorKindInvalidParams);
    return 0;
  }
  // The cached answer is only scheduled here, so the caller gets 0 before the success road runs;
  // refreshData passes false and always sends.
  if (mayUseCache && shouldCache() && hasCacheWithParams(reformed)) return 0;
  if (!isReachable()) {
    failedOnCallingAPI(nullptr, RTAPIErrorKindNoNetwork);
    return 0;
  }

  // An unknown request type still reaches afterCallingAPIWithParams, with request id 0.
  long long requestId = send(reformed);
  // The copy keeps the request id out of apiParams.
  base::Value reported = reformed;
  reported[kRTAPIBaseManagerRequestID] = requestId;
  afterCallingAPIWithParams(reported);
  return requestId;
}

long long RTAPIBaseManager::send(const base::Value& params) {
  // callAPI already holds a shared_ptr, so this succeeds; the closures keep the manager alive
  // until the proxy drops them.
  std::shared_ptr<RTAPIBaseManager> self = shared_from_this();
  auto success = [self](const AIFURLResponsePtr& response) {
    self->successedOnCallingAPI(response);
  };
  auto fail = [self](const AIFURLResponsePtr& response) {
    self->failedOnCallingAPI(response, RTAPIErrorKindDefault);
  };
  AIFApiProxy& proxy = AIFApiProxy::sharedInstance();
  long long requestId = 0;
  switch (requestType()) {
    case RTAPIRequestMethodGET:
      requestId = proxy.callGETWithParams(params, serviceType(), methodName(), success, fail);
      break;
    case RTAPIRequestMethodPOST:
      requestId = proxy.callPOSTWithParams(params, serviceType(), methodName(), success, fail);
      break;
    case RTAPIRequestMethodRestfulGET:
      requestId =
          proxy.callRestfulGETWithParams(params, serviceType(), methodName(), success, fail);
      break;
    case RTAPIRequestMethodRestfulPOST:
      requestId =
          proxy.callRestfulPOSTWithParams(params, serviceType(), methodName(), success, fail);
      break;
    default:
      // Nothing is sent or listed.
      return 0;
  }
  // Listing the id makes isLoading true and lets cancelAllRequests and the destructor reach the
  // request.
  requestIdList_.push_back(requestId);
  return requestId;
}

void RTAPIBaseManager::cancelAllRequests() {
  std::vector<long long> listed;
  // The swap empties the member before the proxy gets the ids.
  listed.swap(requestIdList_);
  AIFApiProxy::sharedInstance().cancelRequestWithRequestIDList(listed);
}

void RTAPIBaseManager::cancelRequestWithRequestId(long long requestID) {
  // The id leaves the local list first, so isLoading reflects the cancellation at once.
  removeRequestIdWithRequestID(requestID);
  AIFApiProxy::sharedInstance().cancelRequestWithRequestID(requestID);
}

base::Value RTAPIBaseManager::fetchDataWithReformer(RTAPIManagerCallbackDataReformer* reformer) {
  if (reformer) return reformer->reformData(*this, *fetchedRawData_);
  return *fetchedRawData_;
}

void RTAPIBaseManager::cleanData() {
  // fetchedRawData_ may be shared with an answer's content, so it is replaced, never changed.
  fetchedRawData_ = std::make_shared<const base::Value>();
  errorMessage_.clear();
  errorType_ = RTAPIErrorKindDefault;
}

base::Value RTAPIBaseManager::reformParams(const base::Value& params) {
  return params;
}

void RTAPIBaseManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  // This runs before the delegate, so the delegate reads Success.
  errorType_ = RTAPIErrorKindSuccess;
  if (auto interceptor = otherInterceptor()) {
    interceptor->managerBeforePerformSuccessWithResponse(*this, response);
  }
}

void RTAPIBaseManager::keepAnswerData(base::Value& kept) const {
  const base::Value& data = base::member(fetchedRawData(), "data");
  // Only an object "data" is copied, so a binary or missing value leaves `kept` as it was.
  if (data.is_object()) kept = data;
}

void RTAPIBaseManager::logAnswerMessage(const AIFURLResponsePtr& response) const {
  logAnswerLine("error:", base::Value(AIFAnswerMessage(response)));
}

void RTAPIBaseManager::logAnswerLine(std::string_view prefix, const base::Value& value) const {
  base::logLine(base::LogLevel::kInfo, AIFLogLineText(prefix, methodName(), value));
}

void RTAPIBaseManager::afterPerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  if (auto interceptor = otherInterceptor()) {
    interceptor->managerAfterPerformSuccessWithResponse(*this, response);
  }
}

void RTAPIBaseManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  if (auto interceptor = otherInterceptor()) {
    interceptor->managerBeforePerformFailWithResponse(*this, response);
  }
}

void RTAPIBaseManager::afterPerformFailWithResponse(const AIFURLResponsePtr& response) {
  if (auto interceptor = otherInterceptor()) {
    interceptor->managerAfterPerformFailWithResponse(*this, response);
  }
}

void RTAPIBaseManager::successedOnCallingAPI(const AIFURLResponsePtr& response) {
  TVL_ASSERT_MAIN_THREAD();
  // A null answer is ignored.
  if (!response) return;
  // Keeps the manager alive while hooks and the delegate may drop its last reference.
  std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
  // JSON content is shared, not copied; a body that is not JSON is kept as a binary value of its
  // bytes, for example 3 bytes for a 3-byte body.
  if (response->content()) {
    AIFPrintAnswer(methodName(), response->sharedContent(), response->responseData().size());
    fetchedRawData_ = response->sharedContent();
  } else {
    const std::string& bytes = response->responseData();
    fetchedRawData_ = std::make_shared<const base::Value>(
        base::Value::binary(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
  }
  // The id is removed before validation, so isLoading is already false on the InvalidResponse
  // road.
  removeRequestIdWithRequestID(response->requestId());

  auto validator = validator_.lock();
  // The validator gets null when the body was not JSON.
  const base::Value& content = response->content() ? *response->content() : base::nullValue();
  if (!validator || !validator->isCorrectWithCallBackData(*this, content)) {
    // fetchedRawData already holds the rejected answer when the failure road runs.
    failedOnCallingAPI(response, RTAPIErrorKindInvalidResponse);
    return;
  }
  // Cached answers are not saved again; the key uses the answer's request parameters.
  if (shouldCache() && !response->isCache()) {
    cache().saveCacheWithData(response->responseData(), serviceType(), methodName(),
                              response->requestParams());
  }
  beforePerformSuccessWithResponse(response);
  if (auto delegate = delegate_.lock()) delegate->managerCallAPIDidSuccess(*this);
  afterPerformSuccessWithResponse(response);
}

void RTAPIBaseManager::failedOnCallingAPI(const AIFURLResponsePtr& response,
                                          RTAPIErrorKind errorType) {
  // Only a failure found before sending has no response; it stays on the caller's thread.
  if (response) TVL_ASSERT_MAIN_THREAD();
  // Keeps the manager alive through the delegate call, as on the success road.
  std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
  errorType_ = errorType;
  // A failure found before sending has no request id to remove.
  if (response) removeRequestIdWithRequestID(response->requestId());
  beforePerformFailWithResponse(response);
  if (auto delegate = delegate_.lock()) delegate->managerCallAPIDidFailed(*this);
  afterPerformFailWithResponse(response);
}

bool RTAPIBaseManager::hasCacheWithParams(const base::Value& params) {
  std::string service = serviceType();
  std::string method = methodName();
  std::optional<std::string> data =
      cache().fetchCachedDataWithServiceIdentifier(service, method, params);
  std::shared_ptr<RTAPIBaseManager> self = weak_from_this().lock();
  assert(self && "API managers are held by shared_ptr (makeManager)");
  if (!data || !self) return false;
  // The call returns before the closure runs, so the closure takes the bytes and copies of the
  // parameters and names.
  base::dispatchMain(
      [self = std::move(self), data = std::move(*data), params, service, method]() mutable {
        std::shared_ptr<AIFURLResponse> response = AIFURLResponse::initWithData(std::move(data));
        // initWithData leaves the parameters empty; setting them lets hooks and interceptors read
        // the parameters of the call.
        response->setRequestParams(params);
        AIFLogger::logDebugInfoWithCachedResponse(
            *response, method, AIFServiceFactory::sharedInstance().serviceWithIdentifier(service));
        // Runs on the main loop, where successedOnCallingAPI checks the thread.
        self->successedOnCallingAPI(response);
      });
  return true;
}

void RTAPIBaseManager::removeRequestIdWithRequestID(long long requestID) {
  // Removes every equal entry, so a duplicated id leaves the list entirely.
  std::erase(requestIdList_, requestID);
}

bool RTAPIBaseManager::shouldCallAPIWithParams(const base::Value& params) {
  auto interceptor = otherInterceptor();
  if (!interceptor) return true;
  // An unanswered veto (nullopt) lets the call go on.
  return interceptor->managerShouldCallAPIWithParams(*this, params).value_or(true);
}

void RTAPIBaseManager::afterCallingAPIWithParams(const base::Value& params) {
  if (auto interceptor = otherInterceptor()) {
    interceptor->managerAfterCallingAPIWithParams(*this, params);
  }
}

void RTAPIBaseManager::apiCallBack(const AIFURLResponsePtr& response) {
  if (!response) return;
  if (response->status() != AIFResponseStatusOK) {
    // A timed-out or failed transfer is reported as InvalidResponse here, whereas the proxy's fail
    // closure in send reports Default.
    failedOnCallingAPI(response, RTAPIErrorKindInvalidResponse);
  } else {
    successedOnCallingAPI(response);
  }
  *apiParams_ = base::Value::object();
}

std::shared_ptr<RTAPIManagerInterceptor> RTAPIBaseManager::otherInterceptor() const {
  std::shared_ptr<RTAPIManagerInterceptor> interceptor = interceptor_.lock();
  if (!interceptor) return nullptr;
  // dynamic_cast to const void* gives each object's most-derived address, so one object seen
  // through different bases compares equal.
  if (dynamic_cast<const void*>(interceptor.get()) == dynamic_cast<const void*>(this)) {
    return nullptr;
  }
  return interceptor;
}
