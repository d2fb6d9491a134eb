// The base of every API manager: one concrete class per server endpoint names its endpoint
// (RTAPIManager), checks parameters and answers (RTAPIManagerValidator, usually itself) and
// keeps what it needs of an answer in its hooks; this class runs the request pipeline around
// it. A call asks the parameter source, reforms the parameters, lets the interceptor veto,
// validates, answers from the response cache (loadData only, when the manager caches), refuses
// when the network is unreachable, and sends through the request proxy. Answers then take the
// success road (validate the answer, save it in the cache, hooks, delegate) or the failure road
// (hooks, delegate).
//
// A concrete manager, in short:
//
//   class TVLPersonDetailAPIManager : public RTAPIBaseManager, public RTAPIManagerValidator {
//    public:
//     static std::shared_ptr<TVLPersonDetailAPIManager> create() {
//       return makeManager<TVLPersonDetailAPIManager>();
//     }
//     std::string methodName() const override { return "interface=User&api=PersonDetail"; }
//     std::string serviceType() const override { return kAIFServiceTvl; }
//     RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
//     bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override {
//       return true;
//     }
//     bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) override {
//       return data.is_object();
//     }
//     void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override {
//       keepAnswerData(data_);  // or read the part of "data" the endpoint needs
//       RTAPIBaseManager::beforePerformSuccessWithResponse(response);
//     }
//     void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override {
//       logAnswerMessage(response);
//       RTAPIBaseManager::beforePerformFailWithResponse(response);
//     }
//   };
//
// Lifetime: managers are held by shared_ptr (makeManager). A call in flight keeps its manager
// alive until its answer has run the whole road, so an answer that arrives after the screen is
// gone still runs the hooks and the cache save and calls back nobody (the delegate is weak).
// Each call also keeps the manager alive for its own duration. Destroying the manager cancels
// the requests it still lists.
//
// Threads: screens drive it from the main thread, but a load may start on any thread (the image
// uploader's token requests do): the two failures found before sending call back on the
// caller's thread, answers and cached answers on the main thread, which is checked there. A
// caching manager loads on the main thread, the response cache's. Not synchronised.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/value.h"
#include "tvl_ios/network/request/AIFServiceIdentifiers.h"
#include "tvl_ios/network/request/AIFURLResponse.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/network/request/RTAPIResponseCache.h"

class RTAPIBaseManager : public RTAPIManager,
                         public std::enable_shared_from_this<RTAPIBaseManager> {
 public:
  // The key under which afterCallingAPIWithParams() finds the request id.
  static constexpr const char* kRTAPIBaseManagerRequestID = "kRTAPIBaseManagerRequestID";

  // Creates a concrete manager and makes it its own validator, and its own delegate and
  // parameter source when it is one.
  template <typename Manager, typename... Args>
  static std::shared_ptr<Manager> makeManager(Args&&... args);

  RTAPIBaseManager();
  ~RTAPIBaseManager() override;

  RTAPIBaseManager(const RTAPIBaseManager&) = delete;
  RTAPIBaseManager& operator=(const RTAPIBaseManager&) = delete;

  std::weak_ptr<RTAPIManagerApiCallBackDelegate> delegate() const { return delegate_; }
  void setDelegate(std::weak_ptr<RTAPIManagerApiCallBackDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::weak_ptr<RTAPIManagerParamSourceDelegate> paramSource() const { return paramSource_; }
  void setParamSource(std::weak_ptr<RTAPIManagerParamSourceDelegate> paramSource) {
    paramSource_ = std::move(paramSource);
  }
  std::weak_ptr<RTAPIManagerValidator> validator() const { return validator_; }
  void setValidator(std::weak_ptr<RTAPIManagerValidator> validator) {
    validator_ = std::move(validator);
  }
  std::weak_ptr<RTAPIManagerInterceptor> interceptor() const { return interceptor_; }
  void setInterceptor(std::weak_ptr<RTAPIManagerInterceptor> interceptor) {
    interceptor_ = std::move(interceptor);
  }

  // Never filled by the request layer; cleared by cleanData().
  const std::string& errorMessage() const { return errorMessage_; }
  void setErrorMessage(std::string errorMessage) { errorMessage_ = std::move(errorMessage); }
  RTAPIErrorKind errorType() const { return errorType_; }
  // The latest answer kept by the success road: its parsed content, or its raw bytes (a binary
  // value) when it was not JSON; null before any.
  const base::Value& fetchedRawData() const { return *fetchedRawData_; }
  // Ids of the requests sent and not yet answered or cancelled.
  const std::vector<long long>& requestIdList() const { return requestIdList_; }
  // The reformed parameters of the latest call; an empty object before any.
  const base::Value& apiParams() const { return *apiParams_; }

  // The response cache: the shared one unless another was set.
  RTAPIResponseCache& cache();
  void setCache(std::shared_ptr<RTAPIResponseCache> cache) { cache_ = std::move(cache); }

  bool isLoading() const { return !requestIdList_.empty(); }
  // The request-layer context's answer; when unreachable, errorType() becomes NoNetwork.
  bool isReachable();
  // True when the manager caches and the cache holds an answer for apiParams().
  bool isUsedCanche();

  // Each returns the request id, or 0 when nothing was sent (vetoed, invalid parameters,
  // answered from the cache, no network, an unknown request type). The two failures found
  // before sending call the delegate before returning.
  // REQUIRES: the manager is held by a shared_ptr (makeManager).
  virtual long long loadData();
  virtual long long refreshData();
  long long loadDataWithParams(const base::Value& params);
  // As loadDataWithParams(), but never answered from the cache.
  long long refreshDataWithParams(const base::Value& params);

  // Cancels every listed request; none of them calls back.
  void cancelAllRequests();
  void cancelRequestWithRequestId(long long requestID);

  // The reformer's view of fetchedRawData(); a copy of it without a reformer.
  base::Value fetchDataWithReformer(RTAPIManagerCallbackDataReformer* reformer);

  // Optional operations of a concrete manager.
  // Clears fetchedRawData() and errorMessage() and resets errorType().
  virtual void cleanData();
  // The parameters to send for `params`; the base sends them unchanged.
  virtual base::Value reformParams(const base::Value& params);
  virtual bool shouldCache() const { return false; }

  // Hooks around the delegate's callbacks; `response` is null for the failures found before
  // sending. A concrete manager that replaces a hook calls the base version from it: the base
  // before-success sets errorType() to Success, and each base hook calls the interceptor.
  virtual void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response);
  virtual void afterPerformSuccessWithResponse(const AIFURLResponsePtr& response);
  virtual void beforePerformFailWithResponse(const AIFURLResponsePtr& response);
  virtual void afterPerformFailWithResponse(const AIFURLResponsePtr& response);

  // The roads, also callable directly.
  void successedOnCallingAPI(const AIFURLResponsePtr& response);
  void failedOnCallingAPI(const AIFURLResponsePtr& response, RTAPIErrorKind errorType);
  // Looks in the cache; when it holds an answer, schedules the success road with it on the
  // main loop and returns true.
  bool hasCacheWithParams(const base::Value& params);
  // Removes every listed entry equal to `requestID`.
  void removeRequestIdWithRequestID(long long requestID);
  // The interceptor's veto (true when it does not answer or is the manager itself).
  bool shouldCallAPIWithParams(const base::Value& params);
  void afterCallingAPIWithParams(const base::Value& params);
  // Routes an answer by its transfer status and clears apiParams().
  void apiCallBack(const AIFURLResponsePtr& response);

 protected:
  // Copies the latest answer's "data" into `kept` when it is a dictionary; otherwise `kept`
  // stays as it was. For a success hook.
  void keepAnswerData(base::Value& kept) const;
  // Logs the answer's "msg" at info level. For a failure hook.
  void logAnswerMessage(const AIFURLResponsePtr& response) const;
  // Writes `prefix` and `value` (this endpoint's answer, a part of it or its parameters) as one
  // info line, whatever the log mask, masked and cut as AIFLogLineText says.
  void logAnswerLine(std::string_view prefix, const base::Value& value) const;

 private:
  long long callAPI(const base::Value& params, bool mayUseCache);
  long long send(const base::Value& params);
  // The interceptor when it is set and is not the manager itself.
  std::shared_ptr<RTAPIManagerInterceptor> otherInterceptor() const;

  std::weak_ptr<RTAPIManagerApiCallBackDelegate> delegate_;
  std::weak_ptr<RTAPIManagerParamSourceDelegate> paramSource_;
  std::weak_ptr<RTAPIManagerValidator> validator_;
  std::weak_ptr<RTAPIManagerInterceptor> interceptor_;
  std::string errorMessage_;
  RTAPIErrorKind errorType_ = RTAPIErrorKindDefault;
  // Shared with the answer it came from: answers are never changed once built.
  std::shared_ptr<const base::Value> fetchedRawData_;
  std::vector<long long> requestIdList_;
  std::shared_ptr<RTAPIResponseCache> cache_;
  std::unique_ptr<base::Value> apiParams_;
};

template <typename Manager, typename... Args>
std::shared_ptr<Manager> RTAPIBaseManager::makeManager(Args&&... args) {
  static_assert(std::is_base_of_v<RTAPIBaseManager, Manager>);
  auto manager = std::make_shared<Manager>(std::forward<Args>(args)...);
  if constexpr (std::is_base_of_v<RTAPIManagerValidator, Manager>) manager->setValidator(manager);
  if constexpr (std::is_base_of_v<RTAPIManagerApiCallBackDelegate, Manager>) {
    manager->setDelegate(manager);
  }
  if constexpr (std::is_base_of_v<RTAPIManagerParamSourceDelegate, Manager>) {
    manager->setParamSource(manager);
  }
  return manager;
}
