// The two shapes most invitation endpoints take: a POST to the service that keeps nothing of
// its own and shows a failed answer's "msg" itself, either as a toast on the window (the
// answer must be a dictionary) or as an "OK" alert (any answer counts). A concrete endpoint
// derives from one and names its method; the base hooks still run (before the toast, after the
// alert), so the screen's interceptor hears every call. Same threads as RTAPIBaseManager.
#pragma once

#include <string>

#include "tvl_ios/invitation/shared/TVLAnswerValidators.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLToastOnFailureAPIManager : public RTAPIBaseManager, public TVLDictionaryAnswerValidator {
 public:
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  // The base hook, then the answer's "msg" (when there is one) as a toast on the window.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};

class TVLAlertOnFailureAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  // The answer's "msg", when present and not empty, in an "OK" alert; then the base hook.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  // What the alert shows: AIFAnswerMessage, unless the endpoint shows only text.
  virtual std::string failureMessage(const AIFURLResponsePtr& response) const;
};

// The alert shape for endpoints that show "msg" only when it is text (a number shows nothing).
class TVLTextAlertOnFailureAPIManager : public TVLAlertOnFailureAPIManager {
 protected:
  std::string failureMessage(const AIFURLResponsePtr& response) const override;
};
