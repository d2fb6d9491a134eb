// "选择我的好友": the one screen through which tribes get members, in three modes
// (currentType): create a tribe from friends, add friends to currentTribe (its members shown as
// already in), remove members of currentTribe (managerPersons without the user). Rows carry
// "state" (0 open, 1 chosen, 2 already a member, which ignores taps); the right button counts the
// choice and is enabled from its threshold (3 with the user when creating, else 1). A pull-down
// clears the choice. The search bar finds names containing the text in any letter case; a choice
// in the results is a choice in the list.
//
// Creating waits for the icon upload before it records the tribe's avatar, and stays alive for
// it after popping. Removing reports success only when every expel succeeded, and tells the
// delegate only of the persons actually expelled. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/kits/messaging/message.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/search_display_controller.h"
#include "tvl_ios/chat/tribe/shared/TVLChoseContactsVCDelegate.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLMyFriendsManager;
class TVLQiniuUploadPhontos;
class TVLSetGroupInfoManager;

// The rows of `rows` whose "userName" contains `text` in any letter case, in order; none for an
// empty text.
base::Value TVLContactsMatching(const base::Value& rows, const std::string& text);

// What the chooser is for.
enum class TVLChooserMode { kCreate, kAdd, kRemove };

class TVLChoseContactsViewController : public TVLBaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public ui::SearchBarDelegate,
                                       public ui::SearchDisplayDelegate,
                                       public RTAPIManagerApiCallBackDelegate,
                                       public RTAPIManagerParamSourceDelegate {
 public:
  TVLChoseContactsViewController();
  ~TVLChoseContactsViewController() override;

  TVLChooserMode currentType() const { return currentType_; }
  void setCurrentType(TVLChooserMode type) { currentType_ = type; }
  void setManagerPersons(const base::Value& persons);
  const base::Value& managerPersons() const { return *managerPersons_; }
  void setCurrentTribe(kits::messaging::Tribe tribe) { currentTribe_ = std::move(tribe); }
  const std::optional<kits::messaging::Tribe>& currentTribe() const { return currentTribe_; }
  void setDelegate(std::weak_ptr<TVLChoseContactsVCDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<ui::SearchBar>& friendSearchBar() const { return friendSearchBar_; }
  const std::shared_ptr<ui::SearchDisplayController>& friendSearchDisplayController() const {
    return friendSearchDisplayController_;
  }
  const base::Value& contactsArray() const { return *contactsArray_; }
  const base::Value& searchResultArray() const { return *searchResultArray_; }
  const base::Value& tribeArray() const { return *tribeArray_; }
  long tribeCount() const { return tribeCount_; }
  const std::optional<kits::messaging::Tribe>& createTribe() const { return createTribe_; }
  const std::string& avatarString() const { return avatarString_; }

  const std::shared_ptr<TVLMyFriendsManager>& myFriendManager();
  const std::shared_ptr<TVLSetGroupInfoManager>& setGroupManager();

  void viewDidLoad() override;

  // The right button's title, colour and state for `count`.
  void setTribeCount(long count);
  // The right button: create, add or remove by the mode.
  void managerAction();
  // The pull-down: clears the choice and loads the rows again.
  void refreshList();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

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

  void searchBarTextDidBeginEditing(const std::shared_ptr<ui::SearchBar>& searchBar) override;
  void textDidChange(const std::shared_ptr<ui::SearchBar>& searchBar,
                     const std::string& searchText) override;
  void searchBarCancelButtonClicked(const std::shared_ptr<ui::SearchBar>& searchBar) override;
  void searchBarTextDidEndEditing(const std::shared_ptr<ui::SearchBar>& searchBar) override;

 private:
  void loadBaseUI();
  void loadSearchBar();
  // Chooses or un-chooses the row of `userID`, in the list and the results alike.
  void toggle(const std::string& userID, bool fromResults, const ui::IndexPath& indexPath);
  // Shows the bar and the list at y 64 again.
  void endSearchLayout();
  void createTribeAction();
  void addMembersAction();
  void removeMembersAction();
  // Records the new tribe's avatar once the icon upload has answered.
  void recordAvatarWhenUploaded();
  std::vector<kits::messaging::TribeMember> chosenMembers(bool ownerRole) const;
  bool isResults(const std::shared_ptr<ui::TableView>& tableView) const;

  TVLChooserMode currentType_ = TVLChooserMode::kCreate;
  std::unique_ptr<base::Value> managerPersons_;
  std::optional<kits::messaging::Tribe> currentTribe_;
  std::weak_ptr<TVLChoseContactsVCDelegate> delegate_;
  std::shared_ptr<TVLMyFriendsManager> myFriendManager_;
  std::shared_ptr<TVLSetGroupInfoManager> setGroupManager_;
  std::shared_ptr<TVLQiniuUploadPhontos> uploadPhoto_;
  std::string avatarString_;
  bool uploadAnswered_ = false;
  bool avatarWaitsForUpload_ = false;
  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::shared_ptr<ui::SearchBar> friendSearchBar_;
  std::shared_ptr<ui::SearchDisplayController> friendSearchDisplayController_;
  std::unique_ptr<base::Value> contactsArray_;
  std::unique_ptr<base::Value> searchResultArray_;
  std::unique_ptr<base::Value> tribeArray_;
  long tribeCount_ = 0;
  std::optional<kits::messaging::Tribe> createTribe_;
};
