// The filter options of the invitations tab: "interface=Base&api=FilterInviteInit" with no
// fields, never cached. The answer must be a dictionary; its "data" holds the option lists
// ("inviteTime", "inviteType", "kind", "sex"), read through TVLInvitationFliterReformer. A
// success prints "data:..." to the console; a failure shows the answer's "msg" as a toast at
// the bottom of the window for 1.5 seconds. Its own parameter source (no fields) until a
// screen takes that place.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLInvitationFliterAPIManager : public RTAPIBaseManager,
                                      public TVLDictionaryAnswerValidator,
                                      public RTAPIManagerParamSourceDelegate {
 public:
  static std::shared_ptr<TVLInvitationFliterAPIManager> create() {
    return makeManager<TVLInvitationFliterAPIManager>();
  }
  std::string methodName() const override { return "interface=Base&api=FilterInviteInit"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}
  base::Value paramsForApi(RTAPIBaseManager&) override;

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
