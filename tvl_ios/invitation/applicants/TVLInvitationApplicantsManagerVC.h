// The launcher's management of the people who signed up for one invitation. With a guarantee
// (setIsNeedCredit) it shows two pages side by side, the applicants by guarantee credit ("sort"
// 2) and by sign-up time ("sort" 1), each loaded when it first shows; otherwise one list by
// sign-up time. A tips banner shows until closed, remembered per invitation and user under
// "<invitation id>+<user id>", never for an ended invitation.
//
// Confirming an applicant asks first, then sends "ChoiceInviteObject". From two confirmed
// applicants on, the invitation has a tribe: the screen creates it ("%@的群组", notice
// "欢迎加入", type 1) with the confirmed applicants as members, tells the server its avatar
// (the poster) and shows "进入群聊", which opens the tribe's conversation. A tribe id the screen
// created outlives a list answer that still carries no "imGroupID" (the server has not recorded
// the tribe yet: the avatar request goes out again), so no second tribe is ever made; only one
// creation runs at a time.
//
// Created with std::make_shared and pushed. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/kits/messaging/message.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/page_control.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/chat/tribe/shared/TVLSetGroupInfoManager.h"
#include "tvl_ios/invitation/applicants/TVLChoiceInviteObjectAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationApplicantsCell.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListAPIManager.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListReformer.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace base {
class Notification;
}

class TVLInvitationApplicantsManagerVC : public TVLBaseViewController,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate,
                                         public RTAPIManagerApiCallBackDelegate,
                                         public RTAPIManagerParamSourceDelegate,
                                         public TVLInvitationApplicantsCellDelegate {
 public:
  // `isInvitEnd`: the invitation has ended (no banner).
  TVLInvitationApplicantsManagerVC(std::string invitationID, std::string poster, bool isInvitEnd);
  ~TVLInvitationApplicantsManagerVC() override;

  // Before the view loads: two pages when the invitation asks for a guarantee.
  void setIsNeedCredit(bool isNeedCredit) { isNeedCredit_ = isNeedCredit; }
  bool isNeedCredit() const { return isNeedCredit_; }
  const std::string& invitationID() const { return invitationID_; }
  const std::string& poster() const { return avatarString_; }
  bool isInvitEnd() const { return isInvitEnd_; }

  void viewDidLoad() override;

  // --- State, for the views and for tests.
  bool hasTips() const { return hasTips_; }
  // Hides or shows the banner's room: the list area starts under it or under the bar.
  void setHasTips(bool hasTips);
  long currentPage() const { return currentPage_; }
  bool hasRequestListOne() const { return hasRequestListOne_; }
  bool hasRequestListTwo() const { return hasRequestListTwo_; }
  const base::Value& regisManageLists() const { return *regisManageLists_; }
  const base::Value& regisManageListsTwo() const { return *regisManageListsTwo_; }
  const base::Value& tribeMembers() const { return *tribeMembers_; }
  long tribeMemberCount() const { return tribeMemberCount_; }
  // Shows "进入群聊" from two on; nothing hides it again.
  void setTribeMemberCount(long count);
  const std::string& tribeID() const { return tribeID_; }

  const std::shared_ptr<ui::ScrollView>& mainScrollView() const { return mainScrollView_; }
  const std::shared_ptr<ui::TableView>& regisManageListTableV() const {
    return regisManageListTableV_;
  }
  const std::shared_ptr<ui::TableView>& regisManageListTableVTwo() const {
    return regisManageListTableVTwo_;
  }
  const std::shared_ptr<ui::View>& tipsView() const { return tipsView_; }
  const std::shared_ptr<ui::Button>& tipsCloseButton() const { return tipsCloseButton_; }
  const std::shared_ptr<ui::PageControl>& pageControl() const { return pageControl_; }
  const std::shared_ptr<ui::Button>& enterTribeBtn() const { return enterTribeBtn_; }

  // A tribe member made from an applicant record: the user id as person, role 1 for the
  // signed-in user and 3 for anyone else, the name (text only) as nickname.
  static kits::messaging::TribeMember tribeMemberFromRecord(const base::Value& record);

  // --- Actions.
  void closeTipsAction();
  void enterTribeAtion();
  // Marks the other page's list stale (KTVLComfirmApplicationNotification).
  void initRefreshData(const base::Notification& notification);

  // --- Table.
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                             long section) override;
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override;
  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

  // --- Rows.
  void lookApplicantsInfo(const base::Value& data) override;
  void confirmApplicants(const base::Value& data) override;

  // --- Requests.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

 private:
  std::string tipsKey() const;
  void buildNavBar();
  void buildViews();
  // The list area: under the banner while it shows, else under the bar.
  ui::Rect listFrame();
  void reqRegisManageListAPI();
  void listLoaded();
  void confirmed();
  void showToast(const std::string& text);
  bool hasTribe() const { return !tribeID_.empty(); }
  // Creates the invitation's tribe from the confirmed applicants, then adds them; with
  // `openWhenDone`, the conversation opens once they are in.
  void createInvitationTribe(bool openWhenDone);
  void addMembersToTribe(bool openWhenDone);
  void openTribeConversation();

  std::string invitationID_;
  std::string avatarString_;
  bool isInvitEnd_ = false;
  bool isNeedCredit_ = false;
  bool hasTips_ = false;
  long currentPage_ = 0;
  bool hasRequestListOne_ = false;
  bool hasRequestListTwo_ = false;
  std::unique_ptr<base::Value> regisManageLists_;
  std::unique_ptr<base::Value> regisManageListsTwo_;
  std::unique_ptr<base::Value> selectedApplicantsData_;
  std::unique_ptr<base::Value> tribeMembers_;
  long tribeMemberCount_ = 0;
  std::string tribeID_;
  // The tribe this screen made, kept against list answers that do not know it yet.
  std::string createdTribeID_;
  bool creatingTribe_ = false;
  bool openAfterCreation_ = false;

  std::shared_ptr<ui::ScrollView> mainScrollView_;
  std::shared_ptr<ui::TableView> regisManageListTableV_;
  std::shared_ptr<ui::TableView> regisManageListTableVTwo_;
  std::shared_ptr<ui::View> tipsView_;
  std::shared_ptr<ui::Button> tipsCloseButton_;
  std::shared_ptr<ui::PageControl> pageControl_;
  std::shared_ptr<ui::Button> enterTribeBtn_;

  const std::shared_ptr<TVLRegisManageListAPIManager>& regisManageListAPIManager() {
    return screenManager(regisManageListAPIManager_);
  }
  const std::shared_ptr<TVLChoiceInviteObjectAPIManager>& choiceInviteObjectAPIManager() {
    return screenManager(choiceInviteObjectAPIManager_);
  }
  const std::shared_ptr<TVLSetGroupInfoManager>& setGroupManager() {
    return screenManager(setGroupManager_);
  }

  std::shared_ptr<TVLRegisManageListAPIManager> regisManageListAPIManager_;
  std::shared_ptr<TVLChoiceInviteObjectAPIManager> choiceInviteObjectAPIManager_;
  std::shared_ptr<TVLSetGroupInfoManager> setGroupManager_;
  TVLRegisManageListReformer regisManageListReformer_;
};
