// The discover tab (tab 2): the current city's activities, one section per activity record, 20
// a page, filtered by three drop-downs whose options come from the server (kind, time, type).
// A bar at the top holds the logo and the city (both open the city selection) and the search;
// the filter bar under it floats into a 64-point bar once the list is scrolled by 35 points.
//
// Loading: the first load (HUD "加载中...") asks the list, which may answer from the cache, and
// the filter options, whatever the location; a cached first page starts the pull-down on the
// next turn of the main loop. Every refresh asks both again, unless the kind is nearby (2) and
// location cannot be used: then the location-off prompt covers the list, nothing is sent and
// the pull-down indicators end. Every list answer posts KTVLPlaylistRefreshNotification with
// the open-invitation state. Empty or failed lists show the exception view under the filter
// bar (types 5 and 2, the latter with a retry); rows on screen stay.
//
// Filters: each drop-down shows the label of its chosen option ("时间", "全部" and "附近" while
// none is chosen) from the start and after every filter answer, and offers its starting option
// until the server's options come; an answer without options for a filter keeps its menu. A
// choice is remembered through TVLUserPassport (only the type is read back at start) and
// refreshes. At most one menu is open, and while one is the list does not scroll.
//
// Rows open the activity detail, show their poster full screen (the tab bar hidden meanwhile)
// and run the launch gate. The first list answer of an installation shows two coach marks on
// the key window. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/notification.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/activity/discover/TVLFilterDropBtton.h"
#include "tvl_ios/activity/discover/TVLScrollBannerView.h"
#include "tvl_ios/activity/shared/TVLActivityLikeAPIManagers.h"
#include "tvl_ios/activity/shared/TVLActivityListAPIManager.h"
#include "tvl_ios/activity/shared/TVLInviteTimeAPIManager.h"
#include "tvl_ios/activity/shared/TVLLaunchGate.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCell.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/ui/feedback/TVLOpenLocationView.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

inline constexpr char kTVLisFirstIntoPlayList[] = "kTVLisFirstIntoPlayList";
inline constexpr char kTVLPlayListTableViewCellReuseIdentifier[] =
    "TVLPlayListTableViewCellReuseIdentifier";

class TVLPlayListVC : public TVLBaseViewController,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public TVLFilterDropBttonDelegate,
                      public TVLPlayListViewCellDelegate,
                      public TVLScrollBannerViewDelegate,
                      public RTAPIManagerApiCallBackDelegate,
                      public RTAPIManagerParamSourceDelegate,
                      public RTAPIManagerInterceptor {
 public:
  // The header's height: the 64-point bar and the 35-point filter bar.
  static constexpr double kHeaderHeight = 99;
  static constexpr double kFloatingHeaderHeight = 64;
  static constexpr double kFilterBarHeight = 35;
  // The scroll offset from which the filter bar floats.
  static constexpr double kFloatOffset = 35;
  static constexpr double kFloatDuration = 0.15;
  static constexpr double kCoachMarkFade = 0.5;
  static constexpr const char* kStatisticsPage = "PlayListPage";

  TVLPlayListVC();
  ~TVLPlayListVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  // The list and the location-off prompt end on the tab bar.
  void viewDidLayoutSubviews() override;

  // --- What the screen shows and keeps.
  long activityTime() const { return activityTime_; }
  long activityType() const { return activityType_; }
  long kind() const { return kind_; }
  const base::Value& dataSource() const { return *dataSource_; }
  const base::Value& filterDataSource() const { return *filterDataSource_; }
  const std::string& inviteID() const { return inviteID_; }
  bool isCollected() const { return launchGate_ && launchGate_->isCollected(); }
  const std::string& activityID() const { return activityID_; }
  int tapTime() const { return tapTime_; }
  // Null while no coach mark shows.
  const std::shared_ptr<ui::View>& indicatorView() const { return indicatorView_; }
  const std::shared_ptr<TVLOpenLocationView>& locationView() const { return locationView_; }
  const std::shared_ptr<TVLRefreshTableView>& invitListView() const { return invitListView_; }
  const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
  const std::shared_ptr<ui::View>& scrollHeaderView() const { return scrollHeaderView_; }
  const std::shared_ptr<ui::View>& filterView() const { return filterView_; }
  const std::shared_ptr<TVLFilterDropBtton>& otherButton() const { return otherButton_; }
  const std::shared_ptr<TVLFilterDropBtton>& timeButton() const { return timeButton_; }
  const std::shared_ptr<TVLFilterDropBtton>& categoryButton() const { return categoryButton_; }
  const std::shared_ptr<ui::Button>& citySelectBtn() const { return citySelectBtn_; }
  const std::shared_ptr<ui::Button>& searchBtn() const { return searchBtn_; }
  const std::shared_ptr<ui::ImageView>& logoView() const { return logoView_; }
  // Null: nothing places the banner (see setupBannerView).
  const std::shared_ptr<TVLScrollBannerView>& bannerView() const { return bannerView_; }

  const std::shared_ptr<TVLInviteTimeAPIManager>& filterDataManager();
  const std::shared_ptr<TVLActivityListAPIManager>& activityManager();
  const std::shared_ptr<TVLCollectActivityAPIManager>& collectionAPIManager();

  // --- Loading.
  void reqActivityData();
  void reqRefreshData();
  void reqNextActivityData();

  // --- Actions.
  // The logo and the city button: closes an open menu, else opens the city selection.
  void selectedCity();
  void searchAction();
  // Closes the open drop-downs (time, type, kind).
  void filterDisappear();
  void cityChange(const base::Notification& notification);
  // Would place a looping banner of five sample pictures under the bar; nothing calls it.
  void setupBannerView();
  void showIndicatorView();
  void removeIndicator();

  // --- Requests.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override;

  // --- The drop-downs and the rows.
  void showSelf() override;
  void hiddenSelf() override;
  void lookPicture(const std::string& url, const std::shared_ptr<ui::Image>& thumbnail) override;

  // --- The list.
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
  // Floats the filter bar from an offset of 35 points and puts it back below.
  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

  // Each filter's starting choice, shown and offered until the server's options come (a tab
  // started without the server still reads and opens its filters); its title is also the
  // filter's label while nothing is chosen.
  struct DefaultChoice {
    const char* title;
    const char* value;
    const char* desc;
  };
  static constexpr DefaultChoice kDefaultKind{"附近", "2", "附近"};
  static constexpr DefaultChoice kDefaultTime{"时间", "-1", "全部时间"};
  static constexpr DefaultChoice kDefaultType{"全部", "-1", "全部类型"};

 private:
  // The chosen option of one filter: its "value" text while one is chosen.
  struct Choice {
    std::optional<std::string> value;
  };

  void initalizedProperty();
  void loadUI();
  void loadHeaderView();
  void loadFilterView();
  void loadListView();
  // From `top` down to the tab bar, the screen's width.
  ui::Rect belowHeader(double top);
  void loadLocationMsgView();
  void registNotifiction();
  void refreshOnNotification(const base::Notification& notification);
  std::shared_ptr<TVLFilterDropBtton> makeDropDown(double x, int arrowOffset);
  // Gives one drop-down its options and the label of its chosen option.
  void applyOptions(TVLFilterDropBtton& button, const char* key, const Choice& choice,
                    const char* unchosenLabel);
  void filterOptionsAnswered();
  void activityListAnswered();
  // Opening `opening` closes the other open drop-downs.
  void closeOthers(const TVLFilterDropBtton* opening);
  // Stores a chosen option and refreshes.
  void choose(const base::Value& option, long& filter, Choice& choice,
              void (*remember)(const base::Value&));
  void endListIndicators(RTAPIBaseManager& manager);
  void showListException(unsigned long type, std::function<void()> retry);
  void showCoachMarkStepTwo();

  long activityTime_ = -1;
  long activityType_ = -1;
  long kind_ = 2;
  Choice timeChoice_;
  Choice typeChoice_;
  Choice kindChoice_;
  std::unique_ptr<base::Value> dataSource_;
  std::unique_ptr<base::Value> filterDataSource_;
  std::string inviteID_;
  std::string activityID_;
  int tapTime_ = 1;
  std::shared_ptr<ui::View> indicatorView_;
  std::shared_ptr<TVLOpenLocationView> locationView_;
  std::shared_ptr<TVLRefreshTableView> invitListView_;
  std::shared_ptr<ui::View> headerView_;
  std::shared_ptr<ui::View> scrollHeaderView_;
  std::shared_ptr<ui::View> filterView_;
  std::shared_ptr<TVLFilterDropBtton> otherButton_;
  std::shared_ptr<TVLFilterDropBtton> timeButton_;
  std::shared_ptr<TVLFilterDropBtton> categoryButton_;
  std::shared_ptr<ui::ImageView> logoView_;
  std::shared_ptr<ui::Button> citySelectBtn_;
  std::shared_ptr<ui::Button> searchBtn_;
  std::shared_ptr<TVLScrollBannerView> bannerView_;
  std::shared_ptr<TVLLaunchGate> launchGate_;

  std::shared_ptr<TVLInviteTimeAPIManager> filterDataManager_;
  std::shared_ptr<TVLActivityListAPIManager> activityManager_;
  std::shared_ptr<TVLCollectActivityAPIManager> collectionAPIManager_;
};
