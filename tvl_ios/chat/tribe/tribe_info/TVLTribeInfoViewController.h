// One tribe's information, pushed from the tribe conversation's right button with the tribe: the
// member grid (avatars from the server's details, the invite item, and the remove item for the
// owner), the member count (opens the member list), the tribe's name (renamed when a changed,
// non-empty name is accepted by the kit), the switch for not hearing the tribe's messages, and,
// by role, "解散群组" (owner) or "退出群组" (member), each asked for before it is done.
//
// Members and roles come from the kit, their details from the server, matched by person id
// ("userID"); records without one are left out. Dissolving or leaving tells the server first,
// then the kit whatever the server answered; only the kit's answer decides the outcome, and a
// tribe dissolved or left takes its conversation off this device. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/kits/messaging/message.h"
#include "platform/kits/messaging/tribe_service.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/chat/tribe/shared/TVLChoseContactsVCDelegate.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeMembersShowTableViewCell.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

class TVLDeleteGroupManager;
enum class TVLChooserMode;
class TVLTribeMembersInfoManager;

class TVLTribeInfoViewController : public TVLBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public TVLTribeMembersShowDelegate,
                                   public TVLChoseContactsVCDelegate,
                                   public RTAPIManagerApiCallBackDelegate,
                                   public RTAPIManagerParamSourceDelegate {
 public:
  TVLTribeInfoViewController();
  ~TVLTribeInfoViewController() override;

  const kits::messaging::Tribe& tribe() const { return tribe_; }
  void setTribe(kits::messaging::Tribe tribe) { tribe_ = std::move(tribe); }

  const std::shared_ptr<ui::TableView>& tribeInfoTableView() const { return tribeInfoTableView_; }
  const std::vector<kits::messaging::TribeMember>& aryTribeMembers() const {
    return aryTribeMembers_;
  }
  // The shown member detail records, in the server's order.
  const base::Value& membersInfoArray() const { return *membersInfoArray_; }
  long roleInt() const { return roleInt_; }
  // 1 adding friends, 0 removing members.
  long actionType() const { return actionType_; }
  // 1 dissolve, 2 leave.
  long deleTypeInt() const { return deleTypeInt_; }
  const std::shared_ptr<ui::Button>& quitOrDissoluteButton() const {
    return quitOrDissoluteButton_;
  }
  // The member detail records with each one's kit role ("role", "%ld"), as the member list gets
  // them; a record whose person the kit does not list gets none.
  base::Value membersWithRoles() const;

  const std::shared_ptr<TVLTribeMembersInfoManager>& membersInfoManager();
  const std::shared_ptr<TVLDeleteGroupManager>& deleteGroupManager();

  void viewDidLoad() override;

  void getTribeInfo();
  // Renames the tribe to `name` when it is not empty and differs from the current name.
  void updateTribeName(const std::string& name);
  // Ask first, then tell the server and the kit.
  void dissoluteTheTribe();
  void quiteTheTribe();
  // "1" do not hear the tribe's messages, "2" hear them.
  void acceptMessageWithState(const std::string& state);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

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
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

  void lookPicturesAtIndex(long index, const base::Value& thembnails) override;
  void managerCompletionWithTribeArry(
      const std::vector<kits::messaging::Person>& tribeArry) override;

 private:
  void setNavBar();
  void setTableView();
  // Asks "解散群组" or "退出群组" first; `kind` 1 dissolves, 2 leaves.
  void confirmRemoval(long kind);
  // The kit's part of dissolving or leaving, after the server heard of it.
  void removeFromKit();
  // Shows the button for `roleInt_`.
  void showRoleButton();
  void openChooser(TVLChooserMode mode);
  std::shared_ptr<kits::messaging::TribeService> tribeService() const;

  kits::messaging::Tribe tribe_;
  std::shared_ptr<ui::TableView> tribeInfoTableView_;
  std::vector<kits::messaging::TribeMember> aryTribeMembers_;
  std::unique_ptr<base::Value> membersInfoArray_;
  std::shared_ptr<TVLTribeMembersInfoManager> membersInfoManager_;
  std::shared_ptr<TVLDeleteGroupManager> deleteGroupManager_;
  std::optional<kits::messaging::TribeMember> myTribeMember_;
  long roleInt_ = 0;
  long actionType_ = 0;
  long deleTypeInt_ = 0;
  std::shared_ptr<ui::Button> quitOrDissoluteButton_;
};
