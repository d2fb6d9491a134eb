// The discover tab's life cycle, layout, rows and the screens it opens.
#include "tvl_ios/activity/discover/TVLPlayListVC.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"
#include "tvl_ios/activity/places/TVLCityListVC.h"
#include "tvl_ios/activity/search/TVLSearchActivityVC.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCellNib.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/pictures/TVLLookBigPictureView.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// Each filter is 70 points wide, and the kind and time filters sit side by side at x 0 and 70.
constexpr double kDropDownWidth = 70;
// placeArrow uses these arrow offsets only while a filter shows no title.
constexpr int kArrowOffset = 20;
constexpr int kTypeArrowOffset = 52;

// Until the options answer, each menu holds just the default choice, and the label shows the
// choice's title rather than its desc.
void startWith(TVLFilterDropBtton& button, const TVLPlayListVC::DefaultChoice& choice) {
  button.setMenus(
      base::Value::array({base::Value{{"value", choice.value}, {"desc", choice.desc}}}));
  button.showTitle(choice.title);
}

ui::Color barColor() {
  return rgbColor(40, 40, 40);
}

}  // namespace

// Both data holders start empty, an array of records and an object of options, so they can be read
// before any answer.
TVLPlayListVC::TVLPlayListVC()
    : dataSource_(std::make_unique<base::Value>(base::Value::array())),
      filterDataSource_(std::make_unique<base::Value>(base::Value::object())) {}

TVLPlayListVC::~TVLPlayListVC() {
  // The coach marks live on the key window.
  if (indicatorView_) indicatorView_->removeFromSuperview();
}

const std::shared_ptr<TVLInviteTimeAPIManager>& TVLPlayListVC::filterDataManager() {
  return screenManager(filterDataManager_);
}

const std::shared_ptr<TVLActivityListAPIManager>& TVLPlayListVC::activityManager() {
  // The interceptor is set only on the call that finds the member empty.
  if (!activityManager_) screenManager(activityManager_)->setInterceptor(selfAs<TVLPlayListVC>());
  return activityManager_;
}

const std::shared_ptr<TVLCollectActivityAPIManager>& TVLPlayListVC::collectionAPIManager() {
  return screenManager(collectionAPIManager_);
}

// --- Life cycle.

void TVLPlayListVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // Properties come first, as the first request's parameters read the filter values set there, and
  // the views exist before any request is sent.
  initalizedProperty();
  loadUI();
  loadLocationMsgView();
  reqActivityData();
  registNotifiction();
}

void TVLPlayListVC::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kStatisticsPage);
}

void TVLPlayListVC::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kStatisticsPage);
}

void TVLPlayListVC::initalizedProperty() {
  tapTime_ = 1;
  *dataSource_ = base::Value::array();
  *filterDataSource_ = base::Value::object();
  // -1 stands for no time or type chosen yet. Kind 2 is the one whose requests carry the location,
  // and it needs location enabled to refresh.
  activityTime_ = -1;
  kind_ = 2;
  base::Value remembered = TVLUserPassport::getActivityType();
  std::string type = remembered.is_null() ? "" : base::stringValue(remembered);
  // A remembered type such as "3" becomes both the filter (3) and the choice's value ("3"), so the
  // type menu shows that option's label once the options answer.
  if (!type.empty()) {
    activityType_ = base::intValue(base::Value(type));
    typeChoice_.value = type;
  } else {
    activityType_ = -1;
  }

  std::weak_ptr<TVLPlayListVC> weak = selfAs<TVLPlayListVC>();
  // The gate gets the invite state, the invite ID and an action that stores the activity ID and
  // sends the collect request, whose success marks the gate collected and refreshes the list. Each
  // closure holds the screen weakly and returns empty strings once it is gone.
  launchGate_ = TVLLaunchGate::create(TVLLaunchGate::Site::kDiscoverTab, weak,
                                      {[weak] {
                                         auto screen = weak.lock();
                                         return screen ? screen->activityManager()->isOnInvite()
                                                       : std::string();
                                       },
                                       [weak] {
                                         auto screen = weak.lock();
                                         return screen ? screen->inviteID_ : std::string();
                                       },
                                       [weak](const std::string& activityID) {
                                         auto screen = weak.lock();
                                         if (!screen) return;
                                         screen->activityID_ = activityID;
                                         screen->collectionAPIManager()->loadData();
                                       }});
}

void TVLPlayListVC::registNotifiction() {
  auto& center = base::NotificationCenter::defaultCenter();
  auto screen = selfAs<TVLPlayListVC>();
  // Any of these five notifications refreshes the list; a city change also renames the city
  // button.
  for (const char* name :
       {KTVLLoginStatusChangeNotification, KTVLLaunchInvitationSuccessNotification,
        KTVLCloseInvitationNotification, KTVLActCollectStateChangeNotification,
        KTVLComfirmApplicationNotification}) {
    center.addObserver(screen, &TVLPlayListVC::refreshOnNotification, name);
  }
  center.addObserver(screen, &TVLPlayListVC::cityChange, TVLLocationManagerCityChangeNotification);
}

void TVLPlayListVC::refreshOnNotification(const base::Notification&) {
  reqRefreshData();
}

// --- Layout.

void TVLPlayListVC::loadUI() {
  loadHeaderView();
  scrollHeaderView_ =
      std::make_shared<ui::View>(ui::Rect(0, 0, TVLScreenSize().width, kFloatingHeaderHeight));
  scrollHeaderView_->setBackgroundColor(barColor());
  // The floating header is shown only while the filter bar floats, as set in scrollViewDidScroll.
  scrollHeaderView_->setHidden(true);
  view()->addSubview(scrollHeaderView_);
  loadListView();
}

void TVLPlayListVC::loadHeaderView() {
  double width = TVLScreenSize().width;
  auto screen = selfAs<TVLPlayListVC>();
  headerView_ = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderHeight));
  headerView_->setBackgroundColor(barColor());

  logoView_ = std::make_shared<ui::ImageView>(ui::Rect(width * 146 / 375, 35, 70, 15));
  logoView_->setImage(ui::Image::imageNamed("playList_Logo.png"));
  logoView_->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The logo and the city button both open the city list.
  tap->addTarget(screen, &TVLPlayListVC::selectedCity);
  logoView_->addGestureRecognizer(tap);
  headerView_->addSubview(logoView_);

  // The city button starts 3 points before the logo's right end, and its title is pulled a further
  // 8 points left.
  citySelectBtn_ = std::make_shared<ui::Button>(ui::Rect(logoView_->frame().maxX() - 3, 35, 44, 20),
                                                ui::ButtonType::Custom);
  base::Value city =
      AIFLocationManager::sharedInstance()->cityListManager()->loadCurrentCityDataFromPlist();
  citySelectBtn_->setTitle(base::stringValue(city, "cityName"), ui::ControlStateNormal);
  citySelectBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(10));
  citySelectBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
  citySelectBtn_->setTitleEdgeInsets(ui::EdgeInsets{0, -8, 0, 0});
  citySelectBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  citySelectBtn_->addTarget(screen, &TVLPlayListVC::selectedCity, ui::ControlEventTouchUpInside);
  headerView_->addSubview(citySelectBtn_);

  searchBtn_ =
      std::make_shared<ui::Button>(ui::Rect(width - 60, 20, 50, 50), ui::ButtonType::Custom);
  searchBtn_->setImage(ui::Image::imageNamed("playList_search"), ui::ControlStateNormal);
  // Read by assistive tools and by the client's scripts, which find views by their labels.
  searchBtn_->setAccessibilityLabel("搜索");
  searchBtn_->addTarget(screen, &TVLPlayListVC::searchAction, ui::ControlEventTouchUpInside);
  headerView_->addSubview(searchBtn_);

  loadFilterView();
  view()->addSubview(headerView_);
}

// Each drop-down takes the full bar height, and the screen becomes its delegate so an open menu
// stops the list scrolling.
std::shared_ptr<TVLFilterDropBtton> TVLPlayListVC::makeDropDown(double x, int arrowOffset) {
  auto button =
      std::make_shared<TVLFilterDropBtton>(ui::Rect(x, 0, kDropDownWidth, kFilterBarHeight));
  button->setShowingRightLine(false);
  button->setArrowRightOffset(arrowOffset);
  button->setDelegate(selfAs<TVLPlayListVC>());
  filterView_->addSubview(button);
  return button;
}

void TVLPlayListVC::loadFilterView() {
  double width = TVLScreenSize().width;
  filterView_ =
      std::make_shared<ui::View>(ui::Rect(0, kFloatingHeaderHeight, width, kFilterBarHeight));
  filterView_->setBackgroundColor(ui::Color::clearColor());
  filterView_->setUserInteractionEnabled(true);
  headerView_->addSubview(filterView_);

  otherButton_ = makeDropDown(0, kArrowOffset);
  timeButton_ = makeDropDown(kDropDownWidth, kArrowOffset);
  // This label is right-aligned, so its arrow sits just past the label's right edge; on a
  // 375-point screen this filter starts at x 287.
  categoryButton_ = makeDropDown(width - 88, kTypeArrowOffset);
  categoryButton_->optionLabel()->setTextAlignment(ui::TextAlignment::Right);
  startWith(*otherButton_, kDefaultKind);
  startWith(*timeButton_, kDefaultTime);
  startWith(*categoryButton_, kDefaultType);

  std::weak_ptr<TVLPlayListVC> weak = selfAs<TVLPlayListVC>();
  for (const auto& button : {otherButton_, timeButton_, categoryButton_}) {
    // This pointer is only compared in closeOthers and never dereferenced, while the screen is
    // held weakly.
    const TVLFilterDropBtton* opening = button.get();
    button->setButtonClickBlock([weak, opening](const std::shared_ptr<ui::Label>&) {
      if (auto screen = weak.lock()) screen->closeOthers(opening);
    });
  }
  // Each choice writes its filter and choice, remembers the value through TVLUserPassport and
  // refreshes the list.
  otherButton_->setDidSelectedBlock([weak](const base::Value& option) {
    if (auto screen = weak.lock()) {
      screen->choose(option, screen->kind_, screen->kindChoice_, &TVLUserPassport::setActivityKind);
    }
  });
  timeButton_->setDidSelectedBlock([weak](const base::Value& option) {
    if (auto screen = weak.lock()) {
      screen->choose(option, screen->activityTime_, screen->timeChoice_,
                     &TVLUserPassport::setActivityTime);
    }
  });
  categoryButton_->setDidSelectedBlock([weak](const base::Value& option) {
    if (auto screen = weak.lock()) {
      screen->choose(option, screen->activityType_, screen->typeChoice_,
                     &TVLUserPassport::setActivityType);
    }
  });
}

ui::Rect TVLPlayListVC::belowHeader(double top) {
  // Down to the tab bar: the screen's view ends on an opaque bar, or runs on under one that is
  // not, and may not be in its tabs yet at load; the next layout places it again.
  double bottom = view()->bounds().height();
  if (auto tabs = tabBarController(); tabs && view()->window()) {
    const std::shared_ptr<ui::TabBar>& bar = tabs->tabBar();
    bottom = std::min(bottom, bar->convertRectToView(bar->bounds(), view().get()).minY());
  }
  // A 667-point view with a tab bar starting at 618 and a top of 99 gives 519 points; a top past
  // the bottom gives 0, never a negative height.
  return ui::Rect(0, top, TVLScreenSize().width, std::max(0.0, bottom - top));
}

void TVLPlayListVC::viewDidLayoutSubviews() {
  TVLBaseViewController::viewDidLayoutSubviews();
  if (!invitListView_) return;
  // This keeps the list's current top, which scrolling moves, and only fits its bottom again.
  invitListView_->setFrame(belowHeader(invitListView_->frame().minY()));
  locationView_->setFrame(belowHeader(kHeaderHeight));
}

void TVLPlayListVC::loadListView() {
  auto screen = selfAs<TVLPlayListVC>();
  std::weak_ptr<TVLPlayListVC> weak = screen;
  // Pulling down refreshes and pulling up asks for the next page; both hold the screen weakly.
  invitListView_ = std::make_shared<TVLRefreshTableView>(belowHeader(kHeaderHeight),
                                                         ui::TableViewStyle::Grouped);
  invitListView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  invitListView_->setShowsVerticalScrollIndicator(false);
  invitListView_->setDataSource(screen);
  invitListView_->setDelegate(screen);
  invitListView_->setHeadRefresh(
      [weak] {
        if (auto strong = weak.lock()) strong->reqRefreshData();
      },
      [weak] {
        if (auto strong = weak.lock()) strong->reqNextActivityData();
      });
  view()->addSubview(invitListView_);
}

void TVLPlayListVC::loadLocationMsgView() {
  locationView_ = std::make_shared<TVLOpenLocationView>(belowHeader(kHeaderHeight));
  locationView_->setHidden(true);
  view()->addSubview(locationView_);
}

void TVLPlayListVC::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
  if (scrollView != invitListView_) return;
  // At or past kFloatOffset the filter bar moves into the floating header pinned to the top, and
  // below it the bar goes back into the header. Below that point the buttons also get the offset
  // so their mask follows the bar: at y 40 the mask's top is 99 - 40 = 59.
  double y = scrollView->contentOffset().y;
  ui::View::animateWithDuration(kFloatDuration, [&] {
    bool floats = y >= kFloatOffset;
    for (const auto& button : {otherButton_, timeButton_, categoryButton_}) {
      // An offset of 0 while floating makes show place the mask under the bar's new bottom.
      button->setContentOffSet(floats ? 0 : y);
    }
    scrollHeaderView_->setHidden(!floats);
    double width = TVLScreenSize().width;
    if (floats) {
      // Each filter's slider was added to filterView_, so it moves with the bar.
      scrollHeaderView_->addSubview(filterView_);
      filterView_->setFrame(
          ui::Rect(0, kFloatingHeaderHeight - kFilterBarHeight, width, kFilterBarHeight));
    } else {
      headerView_->addSubview(filterView_);
      filterView_->setFrame(ui::Rect(0, kFloatingHeaderHeight, width, kFilterBarHeight));
    }
    invitListView_->setFrame(belowHeader(floats ? kFloatingHeaderHeight : kHeaderHeight));
  });
}

// --- The drop-downs.

void TVLPlayListVC::showSelf() {
  view()->endEditing(true);
  // The list stays still while a menu is open, and hiddenSelf lets it scroll again.
  invitListView_->setScrollEnabled(false);
}

void TVLPlayListVC::hiddenSelf() {
  invitListView_->setScrollEnabled(true);
}

void TVLPlayListVC::closeOthers(const TVLFilterDropBtton* opening) {
  for (const auto& button : {categoryButton_, timeButton_, otherButton_}) {
    // This skips the filter being opened, which then toggles itself.
    if (button.get() != opening && button->isOpen()) button->hide();
  }
}

void TVLPlayListVC::filterDisappear() {
  for (const auto& button : {timeButton_, categoryButton_, otherButton_}) {
    // Every open filter is closed, and a missing one is skipped.
    if (button && button->isOpen()) button->hide();
  }
}

void TVLPlayListVC::choose(const base::Value& option, long& filter, Choice& choice,
                           void (*remember)(const base::Value&)) {
  // An option {"value": "3"} gives the filter 3 and the choice and remembered value "3", and then
  // the list is fetched again with it.
  std::string value = base::stringValue(option, "value");
  filter = base::intValue(option, "value");
  choice.value = value;
  remember(base::Value(value));
  reqRefreshData();
}

// --- Screens it opens.

void TVLPlayListVC::selectedCity() {
  view()->endEditing(true);
  // With a menu open, the tap only closes the menus and the city list is not opened.
  bool anyOpen = timeButton_->isOpen() || categoryButton_->isOpen() || otherButton_->isOpen();
  if (anyOpen) {
    filterDisappear();
    return;
  }
  if (auto navigation = navigationController()) {
    navigation->pushViewController(std::make_shared<TVLCityListVC>(), true);
  }
}

void TVLPlayListVC::searchAction() {
  filterDisappear();
  // The search screen is presented modally inside its own navigation controller, after the menus
  // close.
  presentViewController(
      std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLSearchActivityVC>()), true);
}

void TVLPlayListVC::cityChange(const base::Notification&) {
  // The button is renamed from the current city held by TVLUserPassport before the list is fetched
  // for that city.
  citySelectBtn_->setTitle(base::stringValue(TVLUserPassport::getCurrentCity(), "cityName"),
                           ui::ControlStateNormal);
  reqRefreshData();
}

void TVLPlayListVC::lookPicture(const std::string& url,
                                const std::shared_ptr<ui::Image>& thumbnail) {
  auto picture = TVLLookBigPictureView::createWithImageUrl(url, thumbnail);
  std::weak_ptr<TVLPlayListVC> weak = selfAs<TVLPlayListVC>();
  // The picture's hide block shows the tab bar again; it holds the screen weakly and does nothing
  // once the screen is gone.
  picture->setHiddenBlock([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    if (auto tabs = screen->tabBarController()) tabs->tabBar()->setHidden(false);
  });
  filterDisappear();
  // The tab bar is hidden while the picture covers the screen.
  if (auto tabs = tabBarController()) tabs->tabBar()->setHidden(true);
  view()->addSubview(picture);
}

// --- The list.

std::optional<long> TVLPlayListVC::numberOfSectionsInTableView(
    const std::shared_ptr<ui::TableView>&) {
  // Each record gets its own section with a single row, and headers and footers of 0.01 points
  // keep the sections close together.
  return static_cast<long>(dataSource_->size());
}

long TVLPlayListVC::numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) {
  return 1;
}

std::shared_ptr<ui::TableViewCell> TVLPlayListVC::cellForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) {
  // The cell is either reused or made from the nib and given the identifier, so later dequeues
  // find it.
  auto cell = std::dynamic_pointer_cast<TVLPlayListViewCell>(
      tableView->dequeueReusableCellWithIdentifier(kTVLPlayListTableViewCellReuseIdentifier));
  if (!cell) {
    cell = TVLPlayListViewCellFromNib();
    cell->setReuseIdentifier(kTVLPlayListTableViewCellReuseIdentifier);
  }
  // The record is copied into the invite block, which reaches the gate weakly and does nothing
  // once the gate is gone.
  base::Value record = base::element(*dataSource_, static_cast<std::size_t>(indexPath.section));
  cell->setData(record);
  cell->setDelegate(selfAs<TVLPlayListVC>());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  std::weak_ptr<TVLLaunchGate> gate = launchGate_;
  cell->setInvitBtnBlock([gate, record] {
    if (auto strong = gate.lock()) strong->run(record);
  });
  return cell;
}

std::optional<double> TVLPlayListVC::heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                             const ui::IndexPath&) {
  return TVLPlayListViewCell::kRowHeight;
}

std::optional<double> TVLPlayListVC::heightForHeaderInSection(const std::shared_ptr<ui::TableView>&,
                                                              long) {
  return 0.01;
}

std::optional<double> TVLPlayListVC::heightForFooterInSection(const std::shared_ptr<ui::TableView>&,
                                                              long) {
  return 0.01;
}

void TVLPlayListVC::didSelectRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                            const ui::IndexPath& indexPath) {
  // An index past the records, as after a reload, opens nothing.
  if (indexPath.section >= static_cast<long>(dataSource_->size())) return;
  auto detail = std::make_shared<TVLPlayDetailViewController>();
  detail->setActivityID(base::stringValue((*dataSource_)[indexPath.section], "activityID"));
  // The detail screen gets the record's activityID and the list's invite state.
  detail->setIsOnInvite(activityManager()->isOnInvite());
  filterDisappear();
  if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
