// The friends tab ("朋友"): four entries with their counts ("新的好友" with a red badge,
// "我的好友", "我的群组", "联系人"), a row that imports the address book while the account has
// none imported (status neither 2 nor 3), and the users the server recommends, each with its
// relation button. The bar's right button opens a pop-up with "添加朋友" and "建群".
//
// A gate decides what shows: signed out, the sign-in prompt (type 7) and no right button; an
// account of status 0 or 2, the activation prompt (type 8); else the list. It runs when the
// view loads and at every sign-in change. Every appearance refreshes; nothing asks the server
// while nobody is signed in. Six notifications and the messaging kit's four tribe events
// refresh too; the tribe callbacks hold the tab weakly and go with it.
//
// Where the tab leads is TVLFriendsTabRoutes.h; the import is TVLFriendsTabImport.cpp.
// Made by the root tab bar with a plain constructor. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

namespace base {
class Notification;
}
namespace kits::messaging {
class TribeService;
}
class TVLActiveForAddressBookAPIManager;
class TVLFriendEnterCell;
class TVLFriendsManager;
class TVLOperateFriendsManager;
class TVLRefreshTableView;

class TVLFriendsViewController : public TVLBaseViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public RTAPIManagerApiCallBackDelegate,
                                 public RTAPIManagerParamSourceDelegate {
 public:
  TVLFriendsViewController();
  ~TVLFriendsViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  const std::shared_ptr<TVLActiveForAddressBookAPIManager>& activeAddressBookManager();
  const std::shared_ptr<TVLFriendsManager>& friendsManager();
  const std::shared_ptr<TVLOperateFriendsManager>& operateFriendsManager();

  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  bool hasAddressBook() const { return hasAddressBook_; }
  const base::Value& recommendFriends() const { return *recommendFriends_; }
  size_t tribeCount() const { return tribeCount_; }
  const std::shared_ptr<ui::View>& maskerView() const { return maskerView_; }
  const std::shared_ptr<ui::ImageView>& addPopView() const { return addPopView_; }
  // The row of "我的群组" in section 0 (3 while the import row shows, else 2).
  long tribeRow() const { return hasAddressBook_ ? 2 : 3; }

  // --- Loading.
  // The account status tells whether the address book counts as imported.
  void testIfInputAddressBook();
  // The gate; once past it, refreshData when `refresh`, else requestData.
  void loginStateIsRefresh(bool refresh);
  void loginStatusChanged(const base::Notification& notification);
  // The tribes held on the device, then Friends with a HUD.
  void requestData();
  // The tribes from the messaging server (when its session is signed in), then Friends again.
  void refreshData();
  void refreshFromNotification(const base::Notification& notification);

  // --- The pop-up.
  void showPopView();
  void hiddenPopView();
  void addFriendAction();
  void createTribeAction();

  // --- The address-book import (TVLFriendsTabImport.cpp).
  // Asks for the permission, then reads the book and uploads it.
  void importAddressBook();

  // --- Table.
  std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<ui::TableView>& tableView) override;
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

  // --- Requests.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  void loadBaseUI();
  void loadAddPopView();
  void registNotification();
  void addTribeCallbackBlocks();
  void removeTribeCallbackBlocks();
  std::string description() const;
  // The entry at `entry` (0 to 3) filled with its title, icon and count.
  void fillEntry(TVLFriendEnterCell& cell, long entry);
  // A count of the last Friends answer as shown: "%@" of the value, "0" before any answer or
  // when the answer has none.
  std::string countText(const char* key) const;
  void addRecommendedFriend(const std::string& userID, long weight);
  // The import after the permission: reads the book and uploads it.
  void readAndUploadAddressBook();
  void addressBookAnswered(bool succeeded);
  // The upload's "userID" and "phoneList" of the book as last read.
  base::Value addressBookParams(const std::string& userID) const;

  std::shared_ptr<TVLActiveForAddressBookAPIManager> activeAddressBookManager_;
  std::shared_ptr<TVLFriendsManager> friendsManager_;
  std::shared_ptr<TVLOperateFriendsManager> operateFriendsManager_;
  std::shared_ptr<TVLRefreshTableView> myTableView_;
  bool hasAddressBook_ = false;
  std::unique_ptr<base::Value> addressBookAry_;
  std::unique_ptr<base::Value> dataSource_;
  std::unique_ptr<base::Value> recommendFriends_;
  size_t tribeCount_ = 0;
  std::string objUserID_;
  long weight_ = 0;
  std::shared_ptr<ui::View> maskerView_;
  std::shared_ptr<ui::ImageView> addPopView_;
  std::shared_ptr<ui::Button> addFriendBtn_;
  std::shared_ptr<ui::Button> creatTribeBtn_;
  // The service the tribe callbacks went to, so they leave it with the tab.
  std::weak_ptr<kits::messaging::TribeService> tribeService_;
};
