/*
 * Runs the invitations tab. It lays four refreshable tables, one per entry of pages_, side by side
 * in a paging scroll view, with a segment control and a lazily made filter button in the nav bar.
 * A landing happens in scrollViewDidScroll when the pager's x offset equals a page's multiple of
 * the screen width; it sets sortType_, and refresh, next page and the filter reset then act on
 * that page. Every request callback finds its page by comparing the manager with each page's
 * manager, and every table callback finds its page through pageOfTable. Filter sections come from
 * invitationFilterManager_: each section's first option is its default, and paramsForApi adds the
 * selected options to every list request.
 */
#include "tvl_ios/invitation/feed/TVLInvitationVC.h"

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/account/shared/TVLPhoneList.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/feed/TVLInvitationWantPlayCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// One identifier serves the list cells of all four tables; the check-in row is never dequeued, so
// it has none.
constexpr char kListCellReuseIdentifier[] = "TVLInvitationListCellReuseIdentifier";
constexpr char kLoadingHint[] = "加载中...";
constexpr char kNothingFound[] = "抱歉，没有找到任何资源";
constexpr char kFailedTryAgain[] = "好像失败了，要不要再试一次？";
// Used both as the empty view's button title and as the senderTitle() value that listAnswered
// compares against.
constexpr char kTryAgain[] = "再试一次";
// A height that is effectively none, returned for every footer and for every header except the
// recommended page's second section.
constexpr double kNoHeight = 0.01;
// Frames discover_0.png through discover_35.png are looked up; any that fail to load are skipped.
constexpr int kLogoFrames = 36;
constexpr double kLogoSeconds = 2.7;
constexpr double kLogoSide = 27;

// An empty view laid, hidden, onto `table`.
std::shared_ptr<TVLNullView> addNullView(TVLRefreshTableView& table, const ui::Rect& frame,
                                         const std::string& message, const std::string& button,
                                         bool showButton, std::function<void()> action) {
  auto nullView = std::make_shared<TVLNullView>(frame, "noLoggingTip", message, button);
  nullView->setHidden(true);
  nullView->setLoginBlock(std::move(action));
  table.addSubview(nullView);
  nullView->setIsShowBtn(showButton);
  // The failure's message is wider than the view's message line.
  nullView->messageLabel()->setAdjustsFontSizeToFitWidth(true);
  return nullView;
}

ui::Color backgroundColor() {
  // Light grey shared by the screen background and the recommended page's 10-high section header,
  // so the gap blends with the page.
  return ui::Color::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0, 1);
}

}  // namespace

// pages_ order must match PageIndex: index 0 circle (sort 4), 1 recommended (sort 1), 2 latest
// (sort 3), 3 nearby (sort 2). The filter values are allocated here so the accessors can
// dereference them before viewDidLoad.
TVLInvitationVC::TVLInvitationVC()
    : pages_{Page{4, "圈子", "InvitationCirclePage"}, Page{1, "推荐", "InvitationRecommendPage"},
             Page{3, "最新", "InvitationLatestPage"}, Page{2, "附近", "InvitationNearbyPage"}},
      filters_(std::make_unique<base::Value>(base::Value::array())),
      filterDefaultDict_(std::make_unique<base::Value>(base::Value::object())),
      filterSelectedDict_(std::make_unique<base::Value>(base::Value::object())),
      addressBookArray_(std::make_unique<base::Value>(base::Value::array())) {
  // Each page gets its own empty array, so data-source calls made before any answer report zero
  // rows.
  for (Page& page : pages_) page.list = std::make_shared<base::Value>(base::Value::array());
}

TVLInvitationVC::~TVLInvitationVC() {
  // Takes the first-visit tip off the view that holds it, so it does not stay on screen after this
  // controller goes.
  if (indicatorView_) indicatorView_->removeFromSuperview();
}

// Inverse of the sortType column of pages_. Any other value, including 0, maps to the recommended
// page, so the result is always a valid index. Example: sort 2 gives 3, the nearby page.
int TVLInvitationVC::pageIndexOfSort(int sortType) {
  switch (sortType) {
    case 4:
      return kCirclePage;
    case 3:
      return kLatestPage;
    case 2:
      return kNearbyPage;
    default:
      return kRecommendPage;
  }
}

void TVLInvitationVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Resets per-page state before anything below reads it.
  initalizedPrperty();
  registNotifiction();
  // The tables must exist before loadNullView puts empty views on them and before
  // initNavigationBar reads the pager's offset.
  addPagingView();
  loadNullView();
  loadLocationMsgView();
  initNavigationBar();
  showLogoAnimation();
  reqestFilterData();
  // Only the recommended list loads here; the other pages load at their first landing.
  reqInvitationRecommendData();
  showFirstVisitTipOnce();
}

void TVLInvitationVC::initalizedPrperty() {
  view()->setBackgroundColor(backgroundColor());
  for (Page& page : pages_) {
    page.list = std::make_shared<base::Value>(base::Value::array());
    page.hasLoad = false;
  }
  *filters_ = base::Value::array();
  *filterDefaultDict_ = base::Value::object();
  *filterSelectedDict_ = base::Value::object();
  // 1 is the recommended page, which matches the starting offset that addPagingView sets.
  sortType_ = 1;
  isClearDefaultFilter_ = false;
}

void TVLInvitationVC::addPagingView() {
  double width = TVLScreenWidth();
  // Leaves room for the nav bar above and the tab bar below; the pager starts at y =
  // kTVLNavBarHeight.
  double height = view()->bounds().height() - kTVLNavBarHeight - kTVLTabBarHeight;
  mainScrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, kTVLNavBarHeight, width, height));
  mainScrollView_->setPagingEnabled(true);
  mainScrollView_->setBounces(false);
  mainScrollView_->setShowsHorizontalScrollIndicator(false);
  mainScrollView_->setScrollsToTop(false);
  // Page i lies at x = i * width, the value scrollViewDidScroll compares against. On a 375-wide
  // screen the nearby page rests at x = 1125.
  mainScrollView_->setContentSize(ui::Size{kPageCount * width, height});
  view()->addSubview(mainScrollView_);
  // Delegates and closures hold only a weak reference, so the tables do not keep the controller
  // alive; each closure checks lock() first.
  std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
  for (int i = 0; i < kPageCount; ++i) {
    auto table = std::make_shared<TVLRefreshTableView>(ui::Rect(i * width, 0, width, height),
                                                       ui::TableViewStyle::Grouped);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setDelegate(weak);
    table->setDataSource(weak);
    table->setScrollsToTop(false);
    // Pull-down refreshes and pull-up loads more, and both act on the page shown (sortType_), not
    // on the table that holds the closures.
    table->setHeadRefresh(
        [weak] {
          if (auto screen = weak.lock()) screen->reqRefreshDataInvitationData();
        },
        [weak] {
          if (auto screen = weak.lock()) screen->reqNextInvitationAPI();
        });
    mainScrollView_->addSubview(table);
    // Storing the table here is what lets pageOfTable map table callbacks back to this page.
    pages_[i].table = table;
  }
  mainScrollView_->setDelegate(weak);
  // Resting on the recommended page is already a landing on it.
  mainScrollView_->setContentOffset(ui::Point{width, 0});
}

void TVLInvitationVC::loadNullView() {
  std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
  // Starts at the recommended page. The circle page's empty view depends on the session and is
  // built by loadCircleNullView.
  for (int i = kRecommendPage; i < kPageCount; ++i) {
    const auto& table = pages_[i].table;
    ui::Rect frame = table->bounds();
    // The check-in row stays above the recommended page's empty view, so it can be tapped.
    if (i == kRecommendPage) {
      // For a table of height h, the empty view starts at y = kRowHeight and is h - kRowHeight
      // tall.
      frame = ui::Rect(0, TVLInvitationWantPlayCell::kRowHeight, frame.width(),
                       frame.height() - TVLInvitationWantPlayCell::kRowHeight);
    }
    // The button starts hidden; listFailed shows it together with the failure message. Its action
    // refreshes the page shown.
    pages_[i].nullView = addNullView(*table, frame, kNothingFound, kTryAgain, false, [weak] {
      if (auto screen = weak.lock()) screen->reqRefreshDataInvitationData();
    });
  }
  loadCircleNullView();
}

// Rebuilds the view rather than updating it, and removes the old one first, so repeated calls do
// not stack views.
void TVLInvitationVC::loadCircleNullView() {
  Page& circle = pages_[kCirclePage];
  if (circle.nullView) circle.nullView->removeFromSuperview();
  bool signedIn = TVLUserPassport::isLogined();
  bool activated = signedIn && !TVLUserPassport::needsActivation();
  std::string message = activated ? kNothingFound : "清风徐来，水波不兴";
  // Activated: the not-found message, with the button hidden. Signed in but not activated: an
  // activation button. Signed out: a sign-in button.
  std::string button = activated ? kTryAgain : signedIn ? "点击激活" : "点击登录";
  std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
  // The session flags are captured when the view is built, so the view must be rebuilt after the
  // session changes for its action to match.
  auto action = [weak, activated, signedIn] {
    auto screen = weak.lock();
    if (!screen) return;
    if (activated) {
      screen->reqRefreshDataInvitationData();
    } else if (signedIn) {
      // The activation screen is presented bare, while registration is presented inside a
      // navigation controller.
      screen->presentModally(std::make_shared<TVLRegisterActiveViewController>(), false);
    } else {
      screen->presentModally(std::make_shared<TVLRegisterStepOneVC>(), true);
    }
  };
  circle.nullView =
      addNullView(*circle.table, circle.table->bounds(), message, button, !activated, action);
}

void TVLInvitationVC::initNavigationBar() {
  std::vector<std::string> titles;
  // Titles follow pages_ order, so a segment index equals a page index;
  // segmentControlSelectedIndex relies on this when it computes the offset.
  for (const Page& page : pages_) titles.emplace_back(page.title);
  invitationSwitch_ = TVLSegmentControl::createWithOrigin(ui::Point{0, 0}, std::move(titles));
  invitationSwitch_->setDelegate(selfAs<TVLInvitationVC>());
  // Syncs the control's indicator with the pager's current offset.
  invitationSwitch_->setOffSet(mainScrollView_->contentOffset().x);
  createNavBarViewTitle(TVLNavTitle(std::static_pointer_cast<ui::View>(invitationSwitch_)),
                        std::nullopt, std::nullopt);
  superNavBarView()->addSubview(filterBtn());
}

const std::shared_ptr<TVLInvitationFilterButton>& TVLInvitationVC::filterBtn() {
  if (!filterBtn_) {
    // 55 wide at the right edge of the bar.
    filterBtn_ =
        std::make_shared<TVLInvitationFilterButton>(ui::Rect(TVLScreenWidth() - 55, 20, 55, 44));
    // Touches wait for the sections.
    filterBtn_->setUserInteractionEnabled(false);
    std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
    // The chosen value replaces filterSelectedDict_ as a whole.
    filterBtn_->setSelectedItemBlock([weak](const base::Value& choice) {
      if (auto screen = weak.lock()) screen->filterChosen(choice);
    });
  }
  return filterBtn_;
}

void TVLInvitationVC::showLogoAnimation() {
  std::shared_ptr<ui::TabBarController> tabs = tabBarController();
  // Outside a tab bar controller there is no logo, and logoView() stays null.
  if (!tabs) return;
  discoverAnimation_ = std::make_shared<ui::ImageView>(
      ui::Rect(TVLScreenWidth() / 2 - kLogoSide / 2, 5, kLogoSide, kLogoSide));
  std::vector<std::shared_ptr<ui::Image>> frames;
  for (int i = 0; i < kLogoFrames; ++i) {
    if (auto frame = ui::Image::imageNamed("discover_" + std::to_string(i) + ".png")) {
      frames.push_back(std::move(frame));
    }
  }
  // The resting image is the last frame. When no frame loads, no image is set.
  if (!frames.empty()) discoverAnimation_->setImage(frames.back());
  discoverAnimation_->setAnimationImages(std::move(frames));
  discoverAnimation_->setAnimationDuration(kLogoSeconds);
  discoverAnimation_->setAnimationRepeatCount(1);
  tabs->tabBar()->addSubview(discoverAnimation_);
  discoverAnimation_->startAnimating();
}

void TVLInvitationVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  // Begins the statistics page of whichever page is shown; landings report through reportLanding.
  kits::UsageStatistics::shared().beginPage(statisticsName(sortType_));
}

void TVLInvitationVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(statisticsName(sortType_));
  // The logo is added again only by showLogoAnimation, which only viewDidLoad calls.
  if (discoverAnimation_) discoverAnimation_->removeFromSuperview();
}

// --- Requests.

std::shared_ptr<TVLInvitationAPIManager> TVLInvitationVC::managerOf(int index) {
  Page& page = pages_[index];
  // Made once, on the first request for the page, with this controller as interceptor, so
  // managerAfterPerformSuccessWithResponse sees its responses.
  if (!page.manager) screenManager(page.manager)->setInterceptor(selfAs<TVLInvitationVC>());
  return page.manager;
}

int TVLInvitationVC::pageOfManager(const RTAPIBaseManager& manager) const {
  for (int i = 0; i < kPageCount; ++i) {
    if (pages_[i].manager.get() == &manager) return i;
  }
  return -1;
}

int TVLInvitationVC::pageOfTable(const std::shared_ptr<ui::TableView>& tableView) const {
  for (int i = 0; i < kPageCount; ++i) {
    if (pages_[i].table == tableView) return i;
  }
  // A table that belongs to no page is treated as the recommended one.
  return kRecommendPage;
}

void TVLInvitationVC::firstLoad(int index) {
  // The HUD appears only on first loads; listAnswered and listFailed hide it, and refreshes show
  // none.
  chatShowHudInView(pages_[index].table, kLoadingHint);
  managerOf(index)->loadData();
}

void TVLInvitationVC::reqRefreshDataInvitationData() {
  managerOf(pageIndexOfSort(sortType_))->refreshData();
}

void TVLInvitationVC::reqNextInvitationAPI() {
  managerOf(pageIndexOfSort(sortType_))->loadNextPage();
}

void TVLInvitationVC::reqestFilterData() {
  screenManager(invitationFilterManager_)->loadData();
}

// The address-book manager gets the user and the phone list. A list manager gets the full query.
// Any other manager, such as the filter's, gets an empty object.
base::Value TVLInvitationVC::paramsForApi(RTAPIBaseManager& manager) {
  if (&manager == activeForAddressBookManager_.get()) {
    std::string userID = TVLUserPassport::getUserID();
    return {{"userID", userID}, {"phoneList", TVLPhoneListFromBook(userID, *addressBookArray_)}};
  }
  int index = pageOfManager(manager);
  if (index < 0) return base::Value::object();
  base::Value params = {{"userID", TVLUserPassport::getUserID()},
                        {"cityID", base::stringValue(TVLUserPassport::getCurrentCity(), "cityID")},
                        {"sort", pages_[index].sortType},
                        {"pn", 1},
                        {"ps", 20}};
  // For example, nearby sends sort 2, pn 1 and ps 20, plus lng and lat as strings.
  if (index == kNearbyPage) {
    base::Value location = TVLUserPassport::getCurrentCLLocation();
    params["lng"] = base::stringValue(location, "longitude");
    params["lat"] = base::stringValue(location, "latitude");
  }
  if (!filterSelectedDict_->empty()) {
    // Maps the section keys of filterSelectedDict_ to request fields: "kind" is sent as "classify"
    // and "sex" as "launchSex". A section whose selection is not an object adds nothing.
    static constexpr std::pair<const char*, const char*> kFields[] = {{"inviteTime", "inviteTime"},
                                                                      {"inviteType", "inviteType"},
                                                                      {"kind", "classify"},
                                                                      {"sex", "launchSex"}};
    for (const auto& [section, field] : kFields) {
      const base::Value& option = base::member(*filterSelectedDict_, section);
      if (option.is_object()) params[field] = base::stringValue(option, "value");
    }
  }
  return params;
}

void TVLInvitationVC::managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                                             const AIFURLResponsePtr& response) {
  auto* list = dynamic_cast<TVLInvitationAPIManager*>(&manager);
  // Only a cached first-page answer of a list manager continues; the filter and address-book
  // managers fail the cast.
  if (!list || !response || !response->isCache() || list->isLoadNextPage()) return;
  // The cached rows are shown now; the network refreshes them on the next turn.
  std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
  // The posted task refreshes the page shown when it runs, which can differ from the page whose
  // cache answered.
  base::RunLoop::main().post([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    const auto& table = screen->shownPage().table;
    if (table) table->triggerHeaderRefresh();
  });
}

// Dispatches on the manager's identity. A manager that matches no page is ignored.
void TVLInvitationVC::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  if (&manager == invitationFilterManager_.get()) {
    filterSectionsAnswered();
    return;
  }
  if (&manager == activeForAddressBookManager_.get()) {
    addressBookAnswered();
    return;
  }
  int index = pageOfManager(manager);
  if (index < 0) return;
  listAnswered(index, static_cast<TVLInvitationAPIManager&>(manager));
  // The flag set by filterChosen is consumed by the first list answer that follows.
  if (isClearDefaultFilter_) {
    // A list loaded under a chosen filter loads again, with the defaults, at its next landing.
    pages_[pageIndexOfSort(sortType_)].hasLoad = false;
    isClearDefaultFilter_ = false;
  }
}

// The table reloads last, so it reads the new rows, and viewForHeaderInSection sees whether the
// empty view is hidden.
void TVLInvitationVC::listAnswered(int index, const TVLInvitationAPIManager& manager) {
  Page& page = pages_[index];
  hideAllChatHudInView(page.table);
  page.table->downRefresh();
  *page.list = manager.invitationsList();
  page.hasLoad = true;
  if (!page.list->empty()) {
    page.nullView->setHidden(true);
  } else {
    // An empty answer after a failure says that nothing was found, not that it failed.
    if (page.nullView->senderTitle() == kTryAgain) page.nullView->setTitleString(kNothingFound);
    // An empty answer hides the try-again button.
    page.nullView->setIsShowBtn(false);
    page.nullView->setHidden(false);
  }
  if (manager.noMoreData()) {
    if (auto footer = page.table->footer()) footer->endRefreshingWithNoMoreData();
  }
  page.table->reloadData();
}

void TVLInvitationVC::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager == activeForAddressBookManager_.get()) {
    chatShowHint("导入通讯录失败");
    return;
  }
  int index = pageOfManager(manager);
  // A failed filter request matches no page and changes nothing.
  if (index >= 0) listFailed(index);
}

void TVLInvitationVC::listFailed(int index) {
  Page& page = pages_[index];
  hideAllChatHudInView(page.table);
  page.table->downRefresh();
  // Rows already shown stay on failure; only an empty page shows the failure message with its
  // try-again button.
  if (!page.list->empty()) {
    page.nullView->setHidden(true);
    return;
  }
  page.nullView->setTitleString(kFailedTryAgain);
  page.nullView->setIsShowBtn(true);
  page.nullView->setHidden(false);
}

// --- The filter.

void TVLInvitationVC::filterSectionsAnswered() {
  // Touches are enabled even when the answer is not an array; the filter then has no sections.
  filterBtn()->setUserInteractionEnabled(true);
  base::Value sections =
      invitationFilterManager_->fetchDataWithReformer(&invitationFliterReformer_);
  *filters_ = base::Value::array();
  *filterDefaultDict_ = base::Value::object();
  if (sections.is_array()) {
    for (const base::Value& section : sections) {
      // Sections with this name are dropped from both the sections and the defaults.
      if (base::stringValue(section, TVLInvitationFliterReformerKeyFilterName) == "约会类型") {
        continue;
      }
      filters_->push_back(section);
      const base::Value& options = base::member(section, TVLInvitationFliterReformerKeyFilterList);
      // The default is keyed by the section's type. A section without options gets no default.
      if (options.is_array() && !options.empty()) {
        (*filterDefaultDict_)[base::stringValue(
            section, TVLInvitationFliterReformerKeyFilterType)] = options.front();
      }
    }
  }
  filterBtn()->setFilterDataSource(*filters_);
  filterBtn()->setFilterDefDict(*filterDefaultDict_);
  *filterSelectedDict_ = *filterDefaultDict_;
  if (const auto& collection = filterBtn()->collectionView()) collection->reloadData();
}

void TVLInvitationVC::filterChosen(const base::Value& choice) {
  *filterSelectedDict_ = choice;
  // Marks the shown list's next answer as loaded under a chosen filter.
  isClearDefaultFilter_ = true;
  reqRefreshDataInvitationData();
}

void TVLInvitationVC::refreshFilterData() {
  // Does nothing before sections arrive or while the defaults are already selected. Because it
  // runs at every landing, a filter chosen on one page does not carry to another.
  if (filters_->empty() || *filterSelectedDict_ == *filterDefaultDict_) return;
  *filterSelectedDict_ = *filterDefaultDict_;
  filterBtn()->setFilterDefDict(*filterDefaultDict_);
  if (const auto& collection = filterBtn()->collectionView()) collection->reloadData();
  reqRefreshDataInvitationData();
}

// Other pages reload at their next landing; the shown page refreshes now.
void TVLInvitationVC::cityChange(const base::Notification&) {
  int shown = pageIndexOfSort(sortType_);
  for (int i = 0; i < kPageCount; ++i) {
    if (i != shown) pages_[i].hasLoad = false;
  }
  reqRefreshDataInvitationData();
}

// --- Paging.

void TVLInvitationVC::segmentControlSelectedIndex(long index) {
  // While the drop-down is open, a tap only closes it and the pager stays put.
  if (filterBtn()->isOpen()) {
    filterBtn()->hide();
    return;
  }
  // Animated; the landing follows when the pager comes to rest at this offset.
  mainScrollView_->setContentOffset(ui::Point{index * TVLScreenWidth(), 0}, true);
}

void TVLInvitationVC::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
  // The tables' scroll events arrive here too, because this controller is their delegate; they
  // return at once.
  if (!mainScrollView_ || scrollView != mainScrollView_) return;
  filterBtn()->setHidden(false);
  double x = scrollView->contentOffset().x;
  if (invitationSwitch_) invitationSwitch_->setOffSet(x);
  double width = TVLScreenWidth();
  for (int i = 0; i < kPageCount; ++i) {
    // Only an exact rest triggers a landing; offsets between pages only move the segment
    // indicator. Example: width 375 and x 750 land on page 2, the latest page.
    if (x == i * width) {
      landOnPage(i);
      return;
    }
  }
}

// Records the page left, sets sortType_, reports statistics, resets the filter, loads if needed,
// then applies scrolls-to-top.
void TVLInvitationVC::landOnPage(int index) {
  int leftSort = sortType_;
  Page& page = pages_[index];
  sortType_ = page.sortType;
  reportLanding(leftSort, sortType_);
  // Runs after sortType_ is updated, so any refresh it starts hits the landed page.
  refreshFilterData();
  if (index == kCirclePage) {
    // The circle page loads only past the session gate, and it offers the address-book import only
    // while the account status is 1.
    if (isLoginAndActive()) {
      if (!page.hasLoad) firstLoad(index);
      if (TVLUserPassport::getUserAccountStatus() == 1) offerAddressBookImport();
    }
  } else if (!page.hasLoad) {
    firstLoad(index);
  }
  applyScrollsToTop(index);
}

// --- Tables.

std::optional<long> TVLInvitationVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>& tableView) {
  return pageOfTable(tableView) == kRecommendPage ? 2 : 1;
}

long TVLInvitationVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>& tableView,
                                            long section) {
  int index = pageOfTable(tableView);
  // Section 0 of the recommended page is the single check-in row; every other section lists the
  // page's rows.
  if (index == kRecommendPage && section == 0) return 1;
  return static_cast<long>(pages_[index].list->size());
}

std::shared_ptr<ui::TableViewCell> TVLInvitationVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  int index = pageOfTable(tableView);
  const Page& page = pages_[index];
  if (index == kRecommendPage && indexPath.section == 0) {
    // Made anew each time, so it always shows the latest figures.
    auto cell = TVLInvitationWantPlayCellFromNib();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The figures are set only once rows arrived and the manager exists; otherwise the cell keeps
    // its nib contents.
    if (!page.list->empty() && page.manager) {
      cell->setData(
          {{"playState", page.manager->playState()}, {"idleNum", page.manager->idleNum()}});
    }
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<TVLInvitationListCell>(
      tableView->dequeueReusableCellWithIdentifier(kListCellReuseIdentifier));
  if (!cell) {
    // The nib's last top-level object is the cell.
    cell = std::static_pointer_cast<TVLInvitationListCell>(TVLInvitationListCellNib().back());
    cell->setReuseIdentifier(kListCellReuseIdentifier);
  }
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  // The record is copied, so hasDistance is added per cell without touching the list. A non-object
  // record becomes an empty object.
  base::Value record = base::element(*page.list, static_cast<size_t>(indexPath.row));
  if (!record.is_object()) record = base::Value::object();
  record["hasDistance"] = index == kNearbyPage ? 1 : 0;
  // Captured by value, so the block opens this row's profile even if the list changes later.
  std::string userID = base::stringValue(record, TVLInvitationListReformerUserID);
  cell->configWithData(std::make_shared<const base::Value>(std::move(record)));
  std::weak_ptr<TVLInvitationVC> weak = selfAs<TVLInvitationVC>();
  cell->setShowPersonalVCBlock([weak, userID] {
    auto screen = weak.lock();
    if (!screen || !screen->navigationController()) return;
    auto person = std::make_shared<TVLOtherPersonalViewController>();
    person->setUserID(userID);
    screen->navigationController()->pushViewController(person, true);
  });
  return cell;
}

std::optional<double> TVLInvitationVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  if (pageOfTable(tableView) == kRecommendPage && indexPath.section == 0) {
    return TVLInvitationWantPlayCell::kRowHeight;
  }
  return TVLInvitationListCell::kRowHeight;
}

std::optional<double> TVLInvitationVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>& tableView, long section) {
  // A 10-high gap above the recommended rows; everything else is effectively none.
  return pageOfTable(tableView) == kRecommendPage && section == 1 ? 10 : kNoHeight;
}

std::optional<double> TVLInvitationVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kNoHeight;
}

std::shared_ptr<ui::View> TVLInvitationVC::viewForHeaderInSection(
    const std::shared_ptr<ui::TableView>& tableView, long section) {
  if (pageOfTable(tableView) != kRecommendPage || section != 1) return nullptr;
  const auto& nullView = pages_[kRecommendPage].nullView;
  // No gap while the recommended page's empty view is shown.
  if (nullView && !nullView->isHidden()) return nullptr;
  auto header = std::make_shared<ui::View>(ui::Rect(0, 0, TVLScreenWidth(), 10));
  header->setBackgroundColor(backgroundColor());
  return header;
}

void TVLInvitationVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                              const ui::IndexPath& indexPath) {
  int index = pageOfTable(tableView);
  if (index == kRecommendPage && indexPath.section == 0) {
    wantPlayRowTapped();
    return;
  }
  const base::Value& record =
      base::element(*pages_[index].list, static_cast<size_t>(indexPath.row));
  // A row that is not an object, or a missing navigation controller, ignores the tap. The detail
  // screen gets the invite ID and the tapped index path.
  if (!record.is_object() || !navigationController()) return;
  auto detail = std::make_shared<TVLInvitationDetailVC>(
      base::stringValue(record, TVLInvitationListReformerInviteID), indexPath);
  navigationController()->pushViewController(detail, true);
}
