// "我喜欢的": the activities and the invitations the signed-in user liked, on two pages that only
// the tab buttons "活动" (first) and "邀约" move between; each button shows the server's total
// once its list has answered ("活动(%ld)", "邀约(%ld)"). Liked activities are the first 100;
// liked invitations come 100 to a page through the footer. A first page from the cache is shown
// at once and then asked again from the network. A tap opens the activity or invitation
// detail, an invitation's avatar the user's page, an activity's poster the full picture; a left
// swipe takes the like back at once (no confirmation). An activity's launch button goes
// through the launch gate (TVLLaunchGate.h, the own liked list): the like offer (nothing sent
// for an activity already liked), the offer to close the open invitation, or the launch form.
// The close notification reloads the activities, whose answer carries the open-invitation
// state.
//
// Each page has its own state view: nothing found over an empty list, load failed over a list
// a failure left empty, neither with a button. A failed load also ends its page's refreshing
// and hides its page's HUD; a failed un-like reloads its list, so the row comes back; a
// successful like reloads the liked activities. The me tab pushes it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/base/notification_center.h"
#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/activity/shared/TVLActivityCollectListAPIManager.h"
#include "tvl_ios/activity/shared/TVLActivityLikeAPIManagers.h"
#include "tvl_ios/activity/shared/TVLLaunchGate.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailAPIManagers.h"
#include "tvl_ios/invitation/mine/TVLPersonalListShape.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/invitation/shared/TVLInviteCollectListAPIManager.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLMyCollectionVC : public TVLBaseViewController,
                          public RTAPIManagerApiCallBackDelegate,
                          public RTAPIManagerParamSourceDelegate,
                          public RTAPIManagerInterceptor,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate {
 public:
  static constexpr const char* kInvitationCellReuseIdentifier =
      "kTVLInvitationListCellReuseIdentifer";
  static constexpr const char* kActivityCellReuseIdentifier = "kTVLPlayListViewCellReuseIdentifer";
  static constexpr const char* kPageName = "SelfLikePage";
  static constexpr double kTabHeight = 45;
  static constexpr double kSlideSeconds = 0.2;

  TVLMyCollectionVC();
  ~TVLMyCollectionVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Made on first use.
  const std::shared_ptr<TVLInviteCollectListAPIManager>& inviteAPIManager();
  const std::shared_ptr<TVLActivityCollectListAPIManager>& activityAPIManager();
  const std::shared_ptr<TVLDelCollectInviteAPIManager>& delInvAPIManager();
  const std::shared_ptr<TVLDelCollectActivityAPIManager>& delActAPIManager();
  const std::shared_ptr<TVLCollectActivityAPIManager>& collectionAPIManager();

  const std::shared_ptr<TVLRefreshTableView>& activityTable() const { return activityTable_; }
  const std::shared_ptr<TVLRefreshTableView>& invitationTable() const { return invitationTable_; }
  const std::shared_ptr<ui::Button>& actCollectionBtn() const { return actCollectionBtn_; }
  const std::shared_ptr<ui::Button>& invCollectionBtn() const { return invCollectionBtn_; }
  const std::shared_ptr<ui::View>& sliderLine() const { return sliderLine_; }
  const std::shared_ptr<ui::ScrollView>& mainScrollView() const { return mainScrollView_; }
  // The state view of each page (inside its table while shown).
  const std::shared_ptr<TVLExceptionView>& activityStateView() const { return activityState_; }
  const std::shared_ptr<TVLExceptionView>& invitationStateView() const { return invitationState_; }
  const std::shared_ptr<TVLLaunchGate>& launchGate() const { return launchGate_; }

  const base::Value& invitationListArray() const { return *invitationListArray_; }
  const base::Value& playListArray() const { return *playListArray_; }
  long invCollectNum() const { return invCollectNum_; }
  long actCollectNum() const { return actCollectNum_; }
  bool isInvitationTable() const { return isInvitationTable_; }
  const std::string& inviteID() const { return inviteID_; }

  // The tab buttons' actions.
  void invCollectionBtnClick();
  void actCollectionBtnClick();
  // No confirmation: the row (the section of an activity) goes, then the request, on the page
  // isInvitationTable() names.
  void deleteItem(const std::shared_ptr<kits::SwipeTableCell>& cell);

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override;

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

 private:
  void buildTabStrip();
  void buildPages();
  std::shared_ptr<TVLRefreshTableView> makeTable(double x);
  void requestAllData();
  void reqActivityAPIData();
  void reqInviteAPIData();
  void reqNextInviteAPIData();
  void closeInvitationNotification(const base::Notification& notification);
  // Slides to the page and colours the buttons when the slide ends.
  void showPage(bool invitations);
  void inviteListAnswered();
  void activityListAnswered();
  // A failed list load on its page: HUD hidden, refreshing ended, the failed state when empty.
  void listFailed(const std::shared_ptr<TVLRefreshTableView>& table, const base::Value& list,
                  const std::shared_ptr<TVLExceptionView>& state);
  // The state of a page after an answer: nothing found over an empty list, else none.
  void showEmptyState(const std::shared_ptr<TVLRefreshTableView>& table, const base::Value& list,
                      const std::shared_ptr<TVLExceptionView>& state);
  void showState(const std::shared_ptr<TVLRefreshTableView>& table,
                 const std::shared_ptr<TVLExceptionView>& state, unsigned long type);
  void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail);

  std::shared_ptr<TVLInviteCollectListAPIManager> inviteAPIManager_;
  std::shared_ptr<TVLActivityCollectListAPIManager> activityAPIManager_;
  std::shared_ptr<TVLDelCollectInviteAPIManager> delInvAPIManager_;
  std::shared_ptr<TVLDelCollectActivityAPIManager> delActAPIManager_;
  std::shared_ptr<TVLCollectActivityAPIManager> collectionAPIManager_;
  TVLInvitationListReformer invitationListReformer_;
  std::shared_ptr<TVLLaunchGate> launchGate_;
  std::shared_ptr<TVLLikedRowsSwipe> swipe_;

  std::unique_ptr<base::Value> invitationListArray_;
  std::unique_ptr<base::Value> playListArray_;
  long invCollectNum_ = 0;
  long actCollectNum_ = 0;
  bool isInvitationTable_ = false;
  std::string InvCollectID_;
  std::string actCollectID_;
  std::string inviteID_;

  std::shared_ptr<ui::View> sliderLine_;
  std::shared_ptr<ui::Button> invCollectionBtn_;
  std::shared_ptr<ui::Button> actCollectionBtn_;
  std::shared_ptr<ui::ScrollView> mainScrollView_;
  std::shared_ptr<TVLRefreshTableView> activityTable_;
  std::shared_ptr<TVLRefreshTableView> invitationTable_;
  std::shared_ptr<TVLExceptionView> activityState_;
  std::shared_ptr<TVLExceptionView> invitationState_;
};
