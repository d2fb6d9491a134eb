// Records another user as a contact of the signed-in user: "interface=User&api=AddLinkman" with
// the caller's "userID" (own id) and "contactID". Any answer counts and nothing is kept; a
// success logs the answer's "data", a failure logs the whole answer and shows nothing (the base
// failure hook is left out, so an interceptor hears only successes). Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/invitation/shared/TVLAnswerValidators.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLAddLinkmanAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLAddLinkmanAPIManager> create() {
    return makeManager<TVLAddLinkmanAPIManager>();
  }
  std::string methodName() const override { return "interface=User&api=AddLinkman"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
