// One taken-part invitation with its evaluations, for another user's history:
// "interface=Invite&api=JoinInviteInfo" with "userID" and "inviteID", never cached. Each
// success keeps the answer's "data" in data() after giving every evaluation of its "evalList" a
// number "height": its "evalContent" (a non-text as "") measured in the 13-point system font at
// the screen width - 20, wrapped at line fragments with the font's leading, plus 37, unrounded.
// A failed answer's "msg" shows as a toast on the window.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/TVLMessageShowingAPIManagers.h"

class TVLJoinInviteInfoAPIManager : public TVLToastOnFailureAPIManager {
 public:
  static std::shared_ptr<TVLJoinInviteInfoAPIManager> create() {
    return makeManager<TVLJoinInviteInfoAPIManager>();
  }
  TVLJoinInviteInfoAPIManager();
  ~TVLJoinInviteInfoAPIManager() override;

  std::string methodName() const override { return "interface=Invite&api=JoinInviteInfo"; }

  // The last answer's "data" with the heights; null before any.
  const base::Value& data() const { return *data_; }
  void setData(base::Value data);

  // `data` with the heights added to its evaluations; unchanged without evaluations.
  static base::Value caculateCellHeightWithData(base::Value data);

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> data_;
};
