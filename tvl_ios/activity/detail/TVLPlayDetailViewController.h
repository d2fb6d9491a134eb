// The activity detail, pushed with the activity's "activityID" and the user's open-invitation
// state (TVLActivityListAPIManager.h), which every KTVLPlaylistRefreshNotification replaces.
//
// The header (TVLDetailHeaderView.h) tops a table of the invitations launched for the activity
// and the people who like it (launches first; with neither, an empty like section under the
// empty-state text). The table stays hidden until the first answer. The bar carries the share
// and the map buttons; the bottom bar "喜欢" and "发起邀约". A like passes the sign-in and
// activation gate, is sent only when not liked yet, and reads the detail again so the user's own
// like row appears; its edit button opens the input bar for the like message (at most 30 UTF-16
// units; a message that fails goes back into the bar). "发起邀约" runs the launch gate with this
// screen's state. The first successful answer of an installation shows a first-visit overlay on
// the window.
//
// Like, like message, launch and share live in TVLPlayDetailViewController+Actions.cpp.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/notification.h"
#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/activity/detail/TVLActivityDetailAPIManager.h"
#include "tvl_ios/activity/detail/TVLDetailHeaderView.h"
#include "tvl_ios/activity/shared/TVLActivityLikeAPIManagers.h"
#include "tvl_ios/activity/shared/TVLLaunchGate.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/input/BHInputToolbarView.h"

// The user-defaults key of the first-visit overlay.
inline constexpr const char* kTVLisFirstIntoPlayDetail = "kTVLisFirstIntoPlayDetail";

class TVLPlayDetailViewController : public TVLBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public TVLDetailHeaderViewDelegate,
                                    public BHInputToolbarViewDelegate,
                                    public RTAPIManagerApiCallBackDelegate,
                                    public RTAPIManagerParamSourceDelegate {
 public:
  static constexpr double kBottomBarHeight = 50;
  static constexpr double kSectionHeaderHeight = 50;
  static constexpr int kMaxLikeMessage = 30;

  TVLPlayDetailViewController();
  ~TVLPlayDetailViewController() override;

  void setActivityID(std::string activityID) { activityID_ = std::move(activityID); }
  const std::string& activityID() const { return activityID_; }
  void setIsOnInvite(std::string isOnInvite) { isOnInvite_ = std::move(isOnInvite); }
  const std::string& isOnInvite() const { return isOnInvite_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // A touch on the screen ends editing.
  void touchesBegan(const ui::TouchSet& touches, const ui::Event* event) override;

  // --- State of the last answer.
  const base::Value& dataSource() const { return *dataSource_; }
  const base::Value& launchListArray() const { return *launchListArray_; }
  const base::Value& collectListArray() const { return *collectListArray_; }
  bool hasLaunchList() const { return hasLaunchList_; }
  bool hasCollectList() const { return hasCollectList_; }
  bool isCollect() const { return isCollect_; }
  const std::string& eventRID() const { return eventRID_; }
  const std::optional<ui::IndexPath>& editIndexPath() const { return editIndexPath_; }

  // --- Views.
  const std::shared_ptr<ui::TableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<TVLDetailHeaderView>& tableHeaderView() const { return tableHeaderView_; }
  const std::shared_ptr<ui::Button>& mapBtn() const { return mapBtn_; }
  const std::shared_ptr<ui::Button>& collectionBtn() const { return collectionBtn_; }
  const std::shared_ptr<ui::ImageView>& collectionIcon() const { return collectionIcon_; }
  const std::shared_ptr<ui::Button>& launchBtn() const { return launchBtn_; }
  const std::shared_ptr<ui::View>& nullView() const { return nullView_; }
  // The first-visit overlay while it shows, else null.
  const std::shared_ptr<ui::View>& indicatorView() const { return indicatorView_; }
  // Made on first use.
  const std::shared_ptr<BHInputToolbarView>& inputToolbarView();

  // --- Requests (made on first use, with the screen as delegate and parameter source).
  const std::shared_ptr<TVLActivityDetailAPIManager>& apiManager();
  const std::shared_ptr<TVLCollectActivityAPIManager>& collectionAPIManager();
  const std::shared_ptr<TVLUpdateContentManager>& updataContentManager();
  // Nothing on this screen asks for it: the screen offers no way to take a like back.
  const std::shared_ptr<TVLDelCollectActivityAPIManager>& delCollectActivityAPIManager();

  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;

  // --- Actions.
  void requestData();
  void refreshInviteStatus(const base::Notification& notification);
  void collectInvite();
  void launchInvitation();
  void shareAction();
  void mapAction();
  // The like row's edit button: starts the like message for `entry` at `indexPath`.
  void editLikeMessage(const base::Value& entry, const ui::IndexPath& indexPath);

  // --- The header and the input bar.
  void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) override;
  std::optional<bool> inputButtonPressed(const std::string& text) override;
  std::optional<bool> expandingTextViewShouldReturn(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;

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
  std::shared_ptr<ui::View> viewForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                   long section) override;
  void didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                               const ui::IndexPath& indexPath) override;

  // Whether `section` shows the launches (else the likes).
  bool isLaunchSection(long section) const;

 private:
  void buildTable();
  void buildBottomBar();
  void buildNullView();
  void reloadOnNotification(const base::Notification& notification);
  void applyDetailAnswer();
  void showFirstVisitOverlay();
  void setCollectLook(bool liked);
  void pulse(const std::shared_ptr<ui::View>& view);
  // True when signed in and activated; otherwise presents registration or activation.
  bool passesAccountGate();
  void onCollectAnswered(bool liked, bool succeeded);
  void onLikeMessageSent();
  void openWebPage();
  void pushPerson(const base::Value& entry);
  void pushScreen(const std::shared_ptr<ui::ViewController>& screen);

  std::string activityID_;
  std::string isOnInvite_;

  std::unique_ptr<base::Value> dataSource_;
  std::unique_ptr<base::Value> launchListArray_;
  std::unique_ptr<base::Value> collectListArray_;
  bool hasLaunchList_ = false;
  bool hasCollectList_ = false;
  bool isCollect_ = false;
  std::string eventRID_;
  std::optional<ui::IndexPath> editIndexPath_;
  // The like message being sent, put back into the bar when the send fails.
  std::string sentMessage_;

  std::shared_ptr<ui::TableView> myTableView_;
  std::shared_ptr<TVLDetailHeaderView> tableHeaderView_;
  std::shared_ptr<BHInputToolbarView> inputToolbarView_;
  std::shared_ptr<ui::Button> mapBtn_;
  std::shared_ptr<ui::Button> collectionBtn_;
  std::shared_ptr<ui::ImageView> collectionIcon_;
  std::shared_ptr<ui::Button> launchBtn_;
  std::shared_ptr<ui::View> nullView_;
  std::shared_ptr<ui::View> indicatorView_;
  std::shared_ptr<TVLLaunchGate> launchGate_;

  std::shared_ptr<TVLActivityDetailAPIManager> apiManager_;
  std::shared_ptr<TVLCollectActivityAPIManager> collectionAPIManager_;
  std::shared_ptr<TVLUpdateContentManager> updataContentManager_;
  std::shared_ptr<TVLDelCollectActivityAPIManager> delCollectActivityAPIManager_;
};
