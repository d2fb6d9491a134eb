// The list behind the four pages of the invitations tab (circle, recommended, latest, nearby):
// pages of 20 invitation records, cached per full parameter set, plus the check-in figures of
// the recommended page. The tab is parameter source, delegate and interceptor; this manager
// writes over "pn" and "ps". A failed answer's non-empty "msg" shows as a toast on the window.
// Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLInvitationAPIManager : public RTAPIPagedManager, public TVLDictionaryAnswerValidator {
 public:
  static std::shared_ptr<TVLInvitationAPIManager> create();

  std::string methodName() const override { return "interface=Invite&api=InvitationList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return true; }
  void cleanData() override {}

  // Every record since the last first page, in server order.
  const base::Value& invitationsList() const { return rows(); }
  // "1" checked in today, "2" not, from the last answer (the text form of what came).
  const std::string& playState() const { return playState_; }
  // How many people checked in today, from the last answer, as text.
  const std::string& idleNum() const { return idleNum_; }

  base::Value pageRows() override;
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 private:
  TVLInvitationListReformer invitationListReformer_;
  std::string playState_;
  std::string idleNum_;
};
