// The signed-in user's recent visitors ("interface=User&api=VisitorsList", "userID"). Only a
// dictionary answer counts; its "data" array becomes visitorsList() (anything else keeps the
// last list). A refusal's "msg", when there is one, shows as a toast on the window. Never
// cached. Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLVisitorsListAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLVisitorsListAPIManager> create() {
    return makeManager<TVLVisitorsListAPIManager>();
  }
  TVLVisitorsListAPIManager();
  ~TVLVisitorsListAPIManager() override;

  std::string methodName() const override { return "interface=User&api=VisitorsList"; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

  // The last list of visit records; an empty array before one.
  const base::Value& visitorsList() const { return *visitorsList_; }
  // A list of its own, made empty on first use; nothing fills or reads it.
  base::Value& invitationsList();

 private:
  std::unique_ptr<base::Value> visitorsList_;
  std::unique_ptr<base::Value> invitationsList_;
};
