// The kinds and the protocols around an API manager: what a concrete manager names, and what
// its validator, parameter source, callback delegate, interceptor and reformers answer. Every
// call comes on the main thread, except the two failures found before sending (invalid
// parameters, no network), which come on the thread that started the call.
#pragma once

#include <optional>
#include <string>

#include "platform/base/value.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

class RTAPIBaseManager;

// The request type a concrete manager names; every endpoint uses POST.
enum RTAPIRequestMethod : unsigned {
  RTAPIRequestMethodGET = 0,
  RTAPIRequestMethodPOST = 1,
  RTAPIRequestMethodRestfulGET = 2,
  RTAPIRequestMethodRestfulPOST = 3,
};

// The outcome of a manager's latest call (errorType()).
enum RTAPIErrorKind : unsigned {
  // No result yet, or a transport or server failure.
  RTAPIErrorKindDefault = 0,
  RTAPIErrorKindSuccess = 1,
  // The validator rejected the answer.
  RTAPIErrorKindInvalidResponse = 2,
  // The validator rejected the parameters; nothing was sent.
  RTAPIErrorKindInvalidParams = 3,
  // The network is not reachable; nothing was sent.
  RTAPIErrorKindNoNetwork = 5,
};

// What a concrete manager names: its endpoint. RTAPIBaseManager derives from it, so every
// concrete manager answers these three.
class RTAPIManager {
 public:
  virtual ~RTAPIManager() = default;

  // "interface=<Module>&api=<Action>".
  virtual std::string methodName() const = 0;
  // kAIFServiceTvl for every endpoint.
  virtual std::string serviceType() const = 0;
  virtual RTAPIRequestMethod requestType() const = 0;
};

// Checks the parameters before a call and the answer after it. Every concrete manager is its
// own validator.
class RTAPIManagerValidator {
 public:
  virtual ~RTAPIManagerValidator() = default;

  // `data` is the answer's parsed content; null when the body was not JSON.
  virtual bool isCorrectWithCallBackData(RTAPIBaseManager& manager, const base::Value& data) = 0;
  virtual bool isCorrectWithParamsData(RTAPIBaseManager& manager, const base::Value& data) = 0;
};

// Gives the parameters of loadData() and refreshData().
class RTAPIManagerParamSourceDelegate {
 public:
  virtual ~RTAPIManagerParamSourceDelegate() = default;

  virtual base::Value paramsForApi(RTAPIBaseManager& manager) = 0;
};

// Hears how each call ended. Held weakly: a delegate that is gone is not called.
class RTAPIManagerApiCallBackDelegate {
 public:
  virtual ~RTAPIManagerApiCallBackDelegate() = default;

  virtual void managerCallAPIDidSuccess(RTAPIBaseManager& manager) = 0;
  virtual void managerCallAPIDidFailed(RTAPIBaseManager& manager) = 0;
};

// Watches each call and may veto it. Every operation is optional; the manager calls none of
// them when the interceptor is the manager itself. `response` is null for the failures found
// before sending.
class RTAPIManagerInterceptor {
 public:
  virtual ~RTAPIManagerInterceptor() = default;

  virtual void managerBeforePerformSuccessWithResponse(RTAPIBaseManager& manager,
                                                       const AIFURLResponsePtr& response) {}
  virtual void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                                      const AIFURLResponsePtr& response) {}
  virtual void managerBeforePerformFailWithResponse(RTAPIBaseManager& manager,
                                                    const AIFURLResponsePtr& response) {}
  virtual void managerAfterPerformFailWithResponse(RTAPIBaseManager& manager,
                                                   const AIFURLResponsePtr& response) {}
  // nullopt: not answered (the call goes on); false vetoes the call.
  virtual std::optional<bool> managerShouldCallAPIWithParams(RTAPIBaseManager& manager,
                                                             const base::Value& params) {
    return std::nullopt;
  }
  // `params` carry the request id under "kRTAPIBaseManagerRequestID".
  virtual void managerAfterCallingAPIWithParams(RTAPIBaseManager& manager,
                                                const base::Value& params) {}
};

// Turns a manager's kept answer into display data.
class RTAPIManagerCallbackDataReformer {
 public:
  virtual ~RTAPIManagerCallbackDataReformer() = default;

  virtual base::Value reformData(RTAPIBaseManager& manager, const base::Value& data) = 0;
};
