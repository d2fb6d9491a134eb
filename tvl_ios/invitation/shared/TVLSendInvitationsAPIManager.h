// The signed-in user's launched invitations, "interface=Invite&api=LaunchInviteList": pages of
// 20 raw invitation dictionaries ("data" is the list itself; the screen makes rows of them with
// TVLInvitationListReformer), answers cached. A missing or empty "userID" becomes the signed-in
// user's. An answer without a list ends the list when its "data" is empty and is judged by the
// rows held otherwise. A failure shows nothing: the screen decides.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLSendInvitationsAPIManager : public RTAPIPagedManager, public TVLDictionaryAnswerValidator {
 public:
  static std::shared_ptr<TVLSendInvitationsAPIManager> create() {
    return makeManager<TVLSendInvitationsAPIManager>();
  }

  std::string methodName() const override { return "interface=Invite&api=LaunchInviteList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return true; }

  const base::Value& invitationsList() const { return rows(); }

  base::Value reformParams(const base::Value& params) override;
  base::Value pageRows() override;

 protected:
  void applyNonArrayPage(const base::Value& page) override;
};
