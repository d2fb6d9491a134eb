// The tribe's avatar on the server, "interface=Group&api=setGroupInfo" (POST, never cached), with
// the parameters of its source: "userID", "groupID" (the tribe id), "groupImg" (the avatar's
// address) and, from the applicant screen, "inviteID". Any answer counts; it shows nothing to the
// user, only writing "data:%@" (success) or "ERROR:%@" (failure, with the answer) to the
// console. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/invitation/shared/TVLAnswerValidators.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLSetGroupInfoManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLSetGroupInfoManager> create() {
    return makeManager<TVLSetGroupInfoManager>();
  }
  std::string methodName() const override { return "interface=Group&api=setGroupInfo"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
