// "我的好友": the signed-in user's friends, searched locally by name; a tap opens the friend's
// page (a numeric "userID" is opened by its digits). No deletion here: the friend's page
// un-friends and posts KTVLDeleteMyFriendsNotification, on which this screen reloads from the
// network without a HUD while it exists. No friends shows the nothing-found view without a
// button; a failed load keeps the rows and says nothing. The friends tab pushes it. Main thread
// only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/people/person_search/TVLPersonSearchListVC.h"
#include "tvl_ios/people/shared/TVLMyFriendsManager.h"
#include "tvl_ios/session/TVLAppNotifications.h"

class TVLMyFriendsVC : public TVLPersonSearchListVC,
                       public RTAPIManagerApiCallBackDelegate,
                       public RTAPIManagerParamSourceDelegate {
 public:
  static constexpr const char* kCellReuseIdentifier = "kTVLMyFriendViewCellReuseIdentifer";

  TVLMyFriendsVC();
  ~TVLMyFriendsVC() override;

  void viewDidLoad() override;

  // Made on first use.
  const std::shared_ptr<TVLMyFriendsManager>& myFriendManager();
  // The friends shown: the manager's friendList() after each answer, [] before.
  const base::Value& myFriendsAry() const { return *myFriendsAry_; }

  void requstData();
  void refreshData();

  const base::Value& searchedRows() const override { return *myFriendsAry_; }
  const char* searchNameKey() const override { return "userName"; }

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<TVLMyFriendsManager> myFriendManager_;
  std::unique_ptr<base::Value> myFriendsAry_;
};
