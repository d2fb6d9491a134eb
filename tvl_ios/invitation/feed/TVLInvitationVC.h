// The invitations tab (tab 0): four server-sorted lists of invitations side by side in a
// horizontal pager (circle, recommended, latest, nearby), named by a segment control in the bar
// beside the filter drop-down. A page is landed on when the pager rests exactly on it: it then
// becomes the page shown (sortType), loads once (HUD, cache first, then a pull-down from the
// network), and a filter chosen on another page returns to its defaults. Each answer updates
// its own page; refresh, next page and the filter reset act on the page shown.
//
// The circle page is gated by the session (signed in and activated, else an empty view leading
// to sign-in or activation) and offers the address-book import while the account has none; the
// nearby page shows the location-off view when location is off at landing; the recommended page
// starts with the check-in row. The tab plays the tab bar's logo once, shows a first-visit tip
// once per installation and reports page views to the usage statistics: each landing ends the
// page left and begins the one landed on.
//
// The implementation is split: TVLInvitationVC.cpp (pages, loading, tables, filter),
// TVLInvitationVCGates.cpp (session gate, address book, location view, check-in row, tip,
// statistics). Created with std::make_shared. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/base/notification_center.h"
#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "tvl_ios/account/shared/TVLActiveForAddressBookAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationFilterButton.h"
#include "tvl_ios/invitation/shared/TVLInvitationFliterAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationFliterReformer.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/controls/TVLSegmentControl.h"
#include "tvl_ios/ui/feedback/TVLNullView.h"
#include "tvl_ios/ui/feedback/TVLOpenLocationView.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

// The user-defaults key of the first-visit tip.
inline constexpr char kTVLisFirstIntoInvFinder[] = "kTVLisFirstIntoInvFinder";

class TVLInvitationVC : public TVLBaseViewController,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public RTAPIManagerApiCallBackDelegate,
                        public RTAPIManagerParamSourceDelegate,
                        public RTAPIManagerInterceptor,
                        public TVLSegmentControlDelegate {
 public:
  // Page indexes, left to right.
  enum PageIndex { kCirclePage = 0, kRecommendPage = 1, kLatestPage = 2, kNearbyPage = 3 };
  static constexpr int kPageCount = 4;

  // One page: its fixed values and its state.
  struct Page {
    int sortType;            // the "sort" sent: 4 circle, 1 recommended, 3 latest, 2 nearby
    const char* title;       // the segment title
    const char* statistics;  // the usage-statistics page name
    std::shared_ptr<TVLInvitationAPIManager> manager;
    std::shared_ptr<base::Value> list;  // the rows shown (an array)
    bool hasLoad = false;
    std::shared_ptr<TVLRefreshTableView> table;
    std::shared_ptr<TVLNullView> nullView;
  };

  TVLInvitationVC();
  ~TVLInvitationVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // --- State, for the owner and tests.
  // The page shown: 1 recommended, 2 nearby, 3 latest, 4 circle.
  int sortType() const { return sortType_; }
  const Page& page(int index) const { return pages_.at(index); }
  const Page& shownPage() const { return pages_[pageIndexOfSort(sortType_)]; }
  const std::shared_ptr<ui::ScrollView>& mainScrollView() const { return mainScrollView_; }
  const std::shared_ptr<TVLSegmentControl>& invitationSwitch() const { return invitationSwitch_; }
  // Made on first use.
  const std::shared_ptr<TVLInvitationFilterButton>& filterBtn();
  const base::Value& filters() const { return *filters_; }
  const base::Value& filterDefaultDict() const { return *filterDefaultDict_; }
  const base::Value& filterSelectedDict() const { return *filterSelectedDict_; }
  bool isClearDefaultFilter() const { return isClearDefaultFilter_; }
  const std::shared_ptr<TVLNullView>& circleNullView() const { return pages_[0].nullView; }
  const std::shared_ptr<TVLOpenLocationView>& locationView() const { return locationView_; }
  // The first-visit tip while it is shown; else null.
  const std::shared_ptr<ui::View>& indicatorView() const { return indicatorView_; }
  // The tab bar's logo; null until the view loaded inside a tab bar controller.
  const std::shared_ptr<ui::ImageView>& logoView() const { return discoverAnimation_; }
  const std::shared_ptr<TVLActiveForAddressBookAPIManager>& activeForAddressBookManager();

  // --- Operations.
  void reqInvitationCircleData() { firstLoad(kCirclePage); }
  void reqInvitationRecommendData() { firstLoad(kRecommendPage); }
  void reqInvitationLatestData() { firstLoad(kLatestPage); }
  void reqInvitationNearbyData() { firstLoad(kNearbyPage); }
  // Refreshes the page shown from the network (no HUD).
  void reqRefreshDataInvitationData();
  // Asks for the next page of the page shown.
  void reqNextInvitationAPI();
  void reqestFilterData();
  // The filter's return to its defaults at a landing; refreshes the page shown when it changed.
  void refreshFilterData();
  // The circle gate: false (with the circle empty view shown and the filter hidden) when
  // nobody is signed in or the account is not activated.
  bool isLoginAndActive();
  // Builds the circle empty view for the session now, hidden, on the circle table.
  void loadCircleNullView();
  // Taps the check-in row would make.
  void wantPlayRowTapped();
  void removeIndicator();

  // --- TVLSegmentControlDelegate.
  void segmentControlSelectedIndex(long index) override;

  // --- Scrolling (the pager; the tables' own scrolling does nothing here).
  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) override;

  // --- Tables.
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
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override;

  // The page index of a "sort" value (1 to 4).
  static int pageIndexOfSort(int sortType);

 private:
  // --- TVLInvitationVC.cpp
  void initalizedPrperty();
  void addPagingView();
  void loadNullView();
  void initNavigationBar();
  void showLogoAnimation();
  std::shared_ptr<TVLInvitationAPIManager> managerOf(int index);
  // The page of a list manager; -1 for any other manager.
  int pageOfManager(const RTAPIBaseManager& manager) const;
  int pageOfTable(const std::shared_ptr<ui::TableView>& tableView) const;
  void firstLoad(int index);
  void landOnPage(int index);
  void listAnswered(int index, const TVLInvitationAPIManager& manager);
  void listFailed(int index);
  void filterSectionsAnswered();
  void filterChosen(const base::Value& choice);
  void cityChange(const base::Notification&);
  void refreshShown(const base::Notification&) { reqRefreshDataInvitationData(); }

  // --- TVLInvitationVCGates.cpp
  void registNotifiction();
  void loginStateChange(const base::Notification&);
  void loadLocationMsgView();
  // Step 6 of a landing: the table that scrolls to top, and the nearby page's location view.
  void applyScrollsToTop(int index);
  void offerAddressBookImport();
  void importAddressBook();
  void showAddressBookRefused();
  void addressBookAnswered();
  void presentModally(const std::shared_ptr<ui::ViewController>& screen, bool inNavigation);
  void showFirstVisitTipOnce();
  void showIndictorView();
  // The statistics of a landing from the page of `fromSort`.
  void reportLanding(int fromSort, int toSort);
  const char* statisticsName(int sortType) const {
    return pages_[pageIndexOfSort(sortType)].statistics;
  }

  int sortType_ = 1;
  std::array<Page, kPageCount> pages_;
  std::shared_ptr<ui::ScrollView> mainScrollView_;
  std::shared_ptr<TVLSegmentControl> invitationSwitch_;
  std::shared_ptr<TVLInvitationFilterButton> filterBtn_;
  std::shared_ptr<TVLInvitationFliterAPIManager> invitationFilterManager_;
  TVLInvitationFliterReformer invitationFliterReformer_;
  std::unique_ptr<base::Value> filters_;
  std::unique_ptr<base::Value> filterDefaultDict_;
  std::unique_ptr<base::Value> filterSelectedDict_;
  bool isClearDefaultFilter_ = false;
  std::shared_ptr<ui::ImageView> discoverAnimation_;
  std::shared_ptr<TVLOpenLocationView> locationView_;
  std::shared_ptr<ui::View> indicatorView_;
  std::unique_ptr<base::Value> addressBookArray_;
  std::shared_ptr<TVLActiveForAddressBookAPIManager> activeForAddressBookManager_;
};
