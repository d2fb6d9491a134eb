// The two requests of modifying a published invitation, parameters from the parameter source:
// - TVLUpdateInviteInitAPIManager ("interface=Invite&api=UpdateInviteInit", "userID" and
//   "inviteID"): the invitation's current values, kept as dataSource();
// - TVLUpdateInviteAPIManager ("interface=Invite&api=UpdateInvite"): saves it.
// Both need a dictionary answer and show a refusal's "msg" as a toast on the window. Same
// threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLUpdateInviteInitAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLUpdateInviteInitAPIManager> create() {
    return makeManager<TVLUpdateInviteInitAPIManager>();
  }
  TVLUpdateInviteInitAPIManager();
  ~TVLUpdateInviteInitAPIManager() override;

  std::string methodName() const override { return "interface=Invite&api=UpdateInviteInit"; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

  // The last answer's "data" when it was a dictionary; kept when a later "data" is not (null at
  // first).
  const base::Value& dataSource() const { return *dataSource_; }

 private:
  std::unique_ptr<base::Value> dataSource_;
};

class TVLUpdateInviteAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLUpdateInviteAPIManager> create() {
    return makeManager<TVLUpdateInviteAPIManager>();
  }

  std::string methodName() const override { return "interface=Invite&api=UpdateInvite"; }
};
