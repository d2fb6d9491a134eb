// The invitations the signed-in user signed up for, "interface=Invite&api=MyRegistList": one
// answer whose "data" holds the lists "confirmed" and "others" (TVLInvitationListReformer makes
// the pair of row groups). Sends "userID" only (the signed-in user's when the screen gives none)
// and caches its answers. It is a list manager for loadData()/refreshData(), but as its answer
// is no list, its own rows stay empty and its paging state as it was. A failed answer's "msg"
// shows as a toast on the window.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLSignUpInvitationsAPIManager : public RTAPIPagedManager,
                                       public TVLDictionaryAnswerValidator {
 public:
  static std::shared_ptr<TVLSignUpInvitationsAPIManager> create() {
    return makeManager<TVLSignUpInvitationsAPIManager>();
  }

  std::string methodName() const override { return "interface=Invite&api=MyRegistList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return true; }

  const base::Value& invitationsList() const { return rows(); }

  // The screen's parameters with the "userID" rule; no "pn" or "ps".
  base::Value reformParams(const base::Value& params) override;
  base::Value pageRows() override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 protected:
  void applyNonArrayPage(const base::Value&) override {}
};
