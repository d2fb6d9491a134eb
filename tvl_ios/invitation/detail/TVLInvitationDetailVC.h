// The invitation detail for one invitation id (sent as "inviteID") and the list row it came
// from (none from an invitation card or the launch gate); setIsUser marks that the user opens
// his own open invitation in order to close it.
//
// The record (TVLInvitationDetailReformer.h) fills a header row and the comments; the bar
// carries a heart (like) and the share button; the tool bar at the bottom follows the state
// word (TVLInvitationDetailState.h), recomputed from zero on every applied record. Taps on the
// tool bar go through the sign-in and activation gate, then: for the launcher comment, edit or
// close, applicants; for a participant comment, chat or phone, and sign-up, guarantee sign-up,
// quit or evaluation. Before the first record the tool bar does nothing. The input bar is made
// anew each time the screen is about to show. Sign-up, quitting and a sent comment reload with
// the HUD; a close, the pull-down and a failed comment delete reload without it.
//
// Actions live in TVLInvitationDetailVC+Actions.cpp (sign-up, quit, close, chat, phone) and
// TVLInvitationDetailVC+Social.cpp (comments, like, share, report). Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/notification.h"
#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailAPIManagers.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailBottomToolBar.h"
#include "tvl_ios/invitation/detail/TVLInviteSignUpAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/people/shared/TVLAddLinkmanAPIManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLInvitationDetailCommentCell;

// User-defaults keys of the two first-visit coach marks.
inline constexpr const char* kTVLisFirstIntoInvDetailClose = "kTVLisFirstIntoInvDetailClose";
inline constexpr const char* kTVLisFirstIntoInvDetailAppraise = "kTVLisFirstIntoInvDetailAppraise";
// The hidden web view a phone call is offered through.
inline constexpr long kTVLDetailDialViewTag = 1510271556;

class TVLInvitationDetailVC : public TVLBaseViewController,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public RTAPIManagerApiCallBackDelegate,
                              public RTAPIManagerParamSourceDelegate,
                              public TVLInvitationDetailBottomToolBarDelegate,
                              public BHInputToolbarViewDelegate,
                              public kits::SwipeTableCellDelegate {
 public:
  TVLInvitationDetailVC(std::string inviteID, std::optional<ui::IndexPath> indexPath);
  ~TVLInvitationDetailVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  const std::string& inviteID() const { return invitationID_; }
  const std::optional<ui::IndexPath>& indexPath() const { return indexPath_; }
  void setIsUser(bool isUser) { isUser_ = isUser; }
  bool isUser() const { return isUser_; }

  // --- Loading.
  // The HUD "加载中..." and the detail request.
  void reqInvitationDetailAPI();

  // --- State read from the last applied record.
  const base::Value& invitationDetailDatasource() const { return *datasource_; }
  const base::Value& invitationDetailInfoDict() const { return *infoDict_; }
  const std::string& isEditOff() const { return isEditOff_; }
  bool isInvitationEnd() const { return isInvitationEnd_; }
  const std::string& setCredit() const { return setCredit_; }
  const std::string& invitationState() const { return invitationState_; }
  bool isCreater() const { return isCreater_; }
  bool isCollect() const { return isCollect_; }
  bool hasRecord() const { return hasRecord_; }

  // --- Views (made on first use).
  const std::shared_ptr<TVLRefreshTableView>& invitationDetailTableV();
  const std::shared_ptr<TVLInvitationDetailBottomToolBar>& bottomToolBar();
  const std::shared_ptr<ui::Button>& collectBtn();
  // Null while the screen is not shown.
  const std::shared_ptr<BHInputToolbarView>& inputToolbarView() const { return inputToolbarView_; }
  // The coach mark shown, or null.
  const std::shared_ptr<ui::View>& indicatorView() const { return indicatorView_; }

  // --- Requests (made on first use, with the screen as delegate and parameter source).
  const std::shared_ptr<TVLInvitationDetailAPIManager>& invitationDetailAPIManager();
  const std::shared_ptr<TVLJoinInviteAPIManager>& joinInviteAPIManager();
  const std::shared_ptr<TVLCancelInviteAPIManager>& cancelInviteAPIManager();
  const std::shared_ptr<TVLCloseInviteAPIManager>& closeInviteAPIManager();
  const std::shared_ptr<TVLAddLinkmanAPIManager>& addContactAPIManager();
  const std::shared_ptr<TVLChatDeductionAPIManager>& chatDeductionAPIManager();
  const std::shared_ptr<TVLReleaseCommentAPIManager>& releaseCommentAPIManager();
  const std::shared_ptr<TVLDeleteCommentAPIManager>& deleteCommentAPIManager();
  const std::shared_ptr<TVLCollectInviteAPIManager>& collectionAPIManager();
  const std::shared_ptr<TVLDelCollectInviteAPIManager>& delCollectInviteAPIManager();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  // --- The table.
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
  std::shared_ptr<ui::View> viewForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void willDisplayCell(const std::shared_ptr<ui::TableView>& tableView,
                       const std::shared_ptr<ui::TableViewCell>& cell,
                       const ui::IndexPath& indexPath) override;
  // A comment row starts a reply.
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

  // --- The tool bar.
  void bottomToolBar(TVLInvitationDetailBottomToolBar& toolBar, long index) override;

  // --- Actions of the tool bar (+Actions.cpp).
  void invitationSignup();
  void invitationGuaranteeSignup();
  void invitationLogout();
  void invitationEdit();
  void invitationClose();
  void applicantsManager();
  void invitationAppraise();
  void sendChat();
  // The conversation with the launcher, pushed on this stack.
  void openConversation();
  void sendPhone();

  // --- Comments, like, share, report (+Social.cpp).
  void comment();
  void reply(const base::Value& row);
  void deleteCommet(const std::shared_ptr<TVLInvitationDetailCommentCell>& cell);
  void report(const base::Value& row);
  void collectInvite();
  void rightBtnEvent();
  std::optional<bool> inputButtonPressed(const std::string& text) override;
  std::optional<bool> expandingTextViewShouldReturn(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;
  std::optional<bool> canSwipe(const std::shared_ptr<kits::SwipeTableCell>& cell,
                               kits::SwipeDirection direction) override;
  std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>> swipeButtonsForDirection(
      const std::shared_ptr<kits::SwipeTableCell>& cell, kits::SwipeDirection direction,
      kits::SwipeSettings& swipeSettings, kits::SwipeExpansionSettings& expansionSettings) override;

 private:
  void reloadOnNotification(const base::Notification& notification);
  void applyDetailAnswer();
  void showCoachMarks();
  void showIndicator(const std::string& imageName, const ui::Rect& imageFrame);
  void openActivityPage();
  void pushPerson(const std::string& userID);
  // The sign-in and activation gate of the tool bar and the reply: true when the user may go
  // on; otherwise the registration (in a base navigation controller) or the activation screen
  // is presented from the navigation controller.
  bool passesGate();
  // The same gate for the report and the heart, which present in a plain navigation
  // controller; `activationInOwnStack` wraps the activation screen too (the heart).
  bool passesPlainGate(bool activationInOwnStack);
  bool invitedSexAllows();
  void confirmSignUp(std::function<void()> confirmed);
  void onSignUpSucceeded();
  void onCloseSucceeded();
  void onCommentSent();
  void onCollectAnswered(bool liked, bool succeeded);
  void setCollectImage(bool liked);
  void setBtnAnimation(const std::shared_ptr<ui::View>& view);
  std::string infoText(const char* key) const;
  // Section 1 of the record; null when it has none.
  base::Value* commentRows();

  std::string invitationID_;
  std::optional<ui::IndexPath> indexPath_;
  bool isUser_ = false;

  std::unique_ptr<base::Value> datasource_;
  std::unique_ptr<base::Value> infoDict_;
  std::string isEditOff_;
  bool isInvitationEnd_ = false;
  std::string setCredit_;
  std::string invitationState_ = "1";
  bool isCreater_ = false;
  bool isCollect_ = false;
  bool hasRecord_ = false;

  // Comment input.
  bool isReply_ = false;
  std::unique_ptr<base::Value> replyUserInfo_;
  std::unique_ptr<base::Value> commentBeTreatedData_;

  std::shared_ptr<TVLRefreshTableView> invitationDetailTableV_;
  std::shared_ptr<TVLInvitationDetailBottomToolBar> bottomToolBar_;
  std::shared_ptr<BHInputToolbarView> inputToolbarView_;
  std::shared_ptr<ui::Button> collectBtn_;
  std::shared_ptr<ui::View> indicatorView_;

  std::shared_ptr<TVLInvitationDetailReformer> invitationDetailReformer_;
  std::shared_ptr<TVLInvitationDetailAPIManager> invitationDetailAPIManager_;
  std::shared_ptr<TVLJoinInviteAPIManager> joinInviteAPIManager_;
  std::shared_ptr<TVLCancelInviteAPIManager> cancelInviteAPIManager_;
  std::shared_ptr<TVLCloseInviteAPIManager> closeInviteAPIManager_;
  std::shared_ptr<TVLAddLinkmanAPIManager> addContactAPIManager_;
  std::shared_ptr<TVLChatDeductionAPIManager> chatDeductionAPIManager_;
  std::shared_ptr<TVLReleaseCommentAPIManager> releaseCommentAPIManager_;
  std::shared_ptr<TVLDeleteCommentAPIManager> deleteCommentAPIManager_;
  std::shared_ptr<TVLCollectInviteAPIManager> collectionAPIManager_;
  std::shared_ptr<TVLDelCollectInviteAPIManager> delCollectInviteAPIManager_;
};
