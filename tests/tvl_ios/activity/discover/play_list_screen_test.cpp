// The discover tab against the devserver: the first load and the cached one, the location-off
// prompt, the floating filter bar, the drop-downs and their labels, the city, the exception
// views, the coach marks, the rows (detail, poster, launch gate, like) and the notifications.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/location/location_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"
#include "tvl_ios/activity/discover/TVLPlayListVC.h"
#include "tvl_ios/activity/places/TVLCityListVC.h"
#include "tvl_ios/activity/search/TVLSearchActivityVC.h"
#include "tvl_ios/activity/shared/TVLPlaylistRefresh.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/pictures/TVLLookBigPictureView.h"

namespace {

using base::Value;

// Endpoint keys by which the fixture's server counts, records and answers requests. kList is the
// default of requests() and lastForm(), kFilters carries the drop-down options, and kLike the like
// sent from the launch gate.
constexpr char kList[] = "interface=Event&api=ActivityList";
constexpr char kFilters[] = "interface=Base&api=InviteTime";
constexpr char kLike[] = "interface=Event&api=CollectActivity";

// Each test starts with a manual clock, location on and authorized, and a stored user whose userID
// 12 is what the forms are checked against. An observer collects every refresh-state post in
// states.
class DiscoverTabTest : public reqtest::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    clock = base::testing::installManualClock();
    kits::testing::setLocationServicesEnabled(true);
    kits::testing::setLocationAuthorizationStatus(
        kits::LocationAuthorizationStatus::kAuthorizedWhenInUse);
    // userID "12" comes back in every checked form, for example the list's and the like's.
    TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小林"}});
    TVLUserPassport::setUserAccountStatusWithStatus(3);
    // The coach marks have their own test.
    base::UserDefaults::standard().setObject("isFirst", kTVLisFirstIntoPlayList);
    window->makeKeyAndVisible();
    // Each KTVLPlaylistRefreshNotification lands in states as its TVLPlaylistRefreshState string,
    // in order of posting. The returned token is kept so TearDown can remove exactly this
    // observer.
    refreshes = base::NotificationCenter::defaultCenter().addObserverForName(
        KTVLPlaylistRefreshNotification, nullptr,
        [this](const base::Notification& n) { states.push_back(TVLPlaylistRefreshState(n)); });
  }
  void TearDown() override {
    // This goes first because the block captures this. A post arriving after the fixture is
    // destroyed would otherwise write into a dead vector.
    base::NotificationCenter::defaultCenter().removeObserver(refreshes.get());
    // Dismisses alerts left on screen, each by its last button, so none carries into the next
    // test. The bound of five ends the loop even if an alert keeps coming back.
    for (int i = 0; i < 5 && ui::driving::visibleAlert(); ++i) {
      ui::driving::tapAlertButton(ui::driving::visibleAlert()->buttonTitles().back());
    }
    // The root controller is detached and the tab released before the in-flight check, so requests
    // the tab started are all accounted for.
    window->setRootViewController(nullptr);
    tab.reset();
    expectNothingInFlight();
    // The real clock comes back last, after everything that could still run on the manual one.
    base::testing::restoreRealClock();
  }

  // Builds a fresh tab inside a navigation controller inside a one-tab tab bar controller. Frames,
  // pushes and presentations are read against this shape.
  void open() {
    tab = std::make_shared<TVLPlayListVC>();
    navigation = std::make_shared<TVLBaseNavigationController>(tab);
    tabs = std::make_shared<ui::TabBarController>();
    // Opaque, as the root controller makes it: the tab's view ends on it.
    tabs->tabBar()->setTranslucent(false);
    // The tab bar controller takes the navigation controller, not the tab itself, so pushes land
    // on navigation.
    tabs->setViewControllers({navigation}, false);
    window->setRootViewController(tabs);
    settleAndLayOut();
  }
  // A second tab, as after a relaunch: its first page comes from the cache.
  void reopen() {
    // Order matters here. The old tab is detached, released and checked idle before open, so the
    // new tab's requests are counted alone and its first page can only come from what the first
    // tab cached.
    window->setRootViewController(nullptr);
    tab.reset();
    expectNothingInFlight();
    open();
  }
  // Advances the manual clock by seconds through tvltest::settle, then lays out the window, so
  // frames read next reflect what the settled work changed.
  void settleAndLayOut(double seconds = 1) {
    tvltest::settle(*clock, seconds);
    window->layoutIfNeeded();
  }
  // Two rounds of check, settle and lay out. Work answered in the first round may start more,
  // which the second settle gives time to finish; each check makes sure nothing is pending when
  // the assertions run.
  void idle() {
    expectNothingInFlight();
    settleAndLayOut();
    expectNothingInFlight();
    settleAndLayOut();
  }
  // Counts the requests the server saw on endpoint since its last clearRequests; the list endpoint
  // is the default.
  std::size_t requests(const char* endpoint = kList) const {
    return server->requestCount(endpoint);
  }
  // Gives the form of the newest request to endpoint, or an empty map if none was sent. A later
  // .at() then throws std::out_of_range, which gtest reports as a failure.
  std::map<std::string, std::string> lastForm(const char* endpoint = kList) const {
    auto sent = server->requests(endpoint);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }
  // Queues one answer for the next list request only, with code 200, the given rows and the invite
  // state as strings. Later requests get the server's usual twenty-row page, which the retry in
  // the exception test relies on.
  void answerListOnce(Value rows, const std::string& isOnInvite = "0",
                      const std::string& inviteID = "") {
    server->addOneTimeAnswer(
        kList,
        devserver::Answer::json(
            {{"code", 200},
             {"data",
              {{"list", std::move(rows)}, {"isOnInvite", isOnInvite}, {"inviteID", inviteID}}}}));
  }
  // The failure is carried in the body's code 500 with a message, for the next list request only.
  void failListOnce() {
    server->addOneTimeAnswer(kList, devserver::Answer::json({{"code", 500}, {"msg", "出错了"}}));
  }
  // Opens `button`'s menu and touches the option labelled `desc`.
  void choose(const std::shared_ptr<TVLFilterDropBtton>& button, const std::string& desc) {
    ASSERT_TRUE(ui::driving::tapOnScreen(button));
    for (const auto& option : button->optionButtons()) {
      if (option->currentTitle() == desc) {
        ASSERT_TRUE(ui::driving::tapOnScreen(option));
        idle();
        return;
      }
    }
    FAIL() << "no option " << desc;
  }
  // One row per section: listings are counted as sections. The cast gives null when the cell is
  // not a TVLPlayListViewCell.
  std::shared_ptr<TVLPlayListViewCell> row(long section) {
    return std::dynamic_pointer_cast<TVLPlayListViewCell>(
        tab->invitListView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, section)));
  }
  // Reads in kind, time, type order, matching every expected vector, for example {"附近", "时间",
  // "全部"} at the start.
  std::vector<std::string> labels() const {
    return {tab->otherButton()->optionLabel()->text(), tab->timeButton()->optionLabel()->text(),
            tab->categoryButton()->optionLabel()->text()};
  }
  void picture(const std::string& name) {
    ASSERT_TRUE(tvltest::writePicture(*window, "discover_" + name));
  }
  // From `top` of the tab's view down to the tab bar.
  ui::Rect downToTheTabBar(double top) const {
    return ui::Rect(0, top, tab->view()->bounds().width(), tabs->tabBar()->frame().minY() - top);
  }
  // Uses the tab view's own height and the main screen's width, where downToTheTabBar uses the
  // view's width and the bar's top. The exception view is checked against this rect.
  ui::Rect belowFilterBar() const {
    double height = tab->view()->bounds().height();
    return ui::Rect(0, 99, ui::Screen::mainScreen().bounds().width(), height - 99);
  }

  // Created with the fixture, so SetUp can make it key before any tab exists.
  std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
  std::shared_ptr<TVLPlayListVC> tab;
  std::shared_ptr<TVLBaseNavigationController> navigation;
  std::shared_ptr<ui::TabBarController> tabs;
  std::shared_ptr<base::NotificationObserver> refreshes;
  std::vector<std::string> states;
};

// Covers both the network-only first start and the reopened start that shows the cached page
// first.
TEST_F(DiscoverTabTest, FirstLoadShowsTheRowsThenACachedStartRefreshesFromTheNetwork) {
  kits::UsageStatistics::shared().beginPage("Other");
  open();
  // The loading HUD is checked before idle, while the first load is still being answered.
  ASSERT_TRUE(kits::driving::lastShownHUD());
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "加载中...");
  idle();
  EXPECT_EQ(requests(), 1u);
  EXPECT_EQ(requests(kFilters), 1u);
  // The first request carries no chosen filter. Time and type are -1 and kind is 2, the 附近 shown
  // on the kind label. It asks for page 1 of 20 and includes coordinates, since location is on.
  std::map<std::string, std::string> form = lastForm();
  EXPECT_EQ(form.at("userID"), "12");
  EXPECT_EQ(form.at("cityID"), "0000000");
  EXPECT_EQ(form.at("activityTime"), "-1");
  EXPECT_EQ(form.at("activityType"), "-1");
  EXPECT_EQ(form.at("kind"), "2");
  EXPECT_EQ(form.at("pn"), "1");
  EXPECT_EQ(form.at("ps"), "20");
  EXPECT_EQ(form.count("lng"), 1u);
  EXPECT_EQ(form.count("lat"), 1u);
  // Twenty sections and twenty data entries: the page size sent as ps.
  EXPECT_EQ(tab->invitListView()->numberOfSections(), 20);
  EXPECT_EQ(tab->dataSource().size(), 20u);
  EXPECT_EQ(labels(), (std::vector<std::string>{"附近", "时间", "全部"}));
  EXPECT_EQ(states, std::vector<std::string>{"0"});
  // The city list keeps the nationwide entry until a city is chosen.
  EXPECT_EQ(tab->citySelectBtn()->currentTitle(), "全国");
  EXPECT_TRUE(tab->exceptionView()->isHidden() || !tab->exceptionView()->superview());
  // The list starts under the 64-point header plus the 35-point bar, at 99.
  EXPECT_EQ(tab->invitListView()->frame(), downToTheTabBar(99));
  picture("rows");

  // Further pages go on from the footer.
  tab->invitListView()->triggerFootRefresh();
  // The footer refresh asks for page 2 and appends it, doubling the sections to 40.
  settleAndLayOut();
  idle();
  EXPECT_EQ(lastForm().at("pn"), "2");
  EXPECT_EQ(tab->invitListView()->numberOfSections(), 40);

  // A second start shows the cached page at once, posts its state, then asks the network.
  states.clear();
  // After this, counts hold the second tab's requests only.
  server->clearRequests();
  reopen();
  idle();
  EXPECT_EQ(requests(), 1u);
  // One post for the cached page and one for the network answer. There is still one request and 20
  // sections, so the network's page 1 replaces the cached rows instead of adding to them.
  EXPECT_EQ(states, (std::vector<std::string>{"0", "0"}));
  EXPECT_EQ(tab->invitListView()->numberOfSections(), 20);
  EXPECT_FALSE(tab->invitListView()->header()->isRefreshing());
}

TEST_F(DiscoverTabTest, WithLocationOffNearbyShowsThePromptAndSendsNothing) {
  // Turned off before open, so both tabs in this test run with location services disabled.
  kits::testing::setLocationServicesEnabled(false);
  // The first load is not location-tested.
  open();
  idle();
  EXPECT_EQ(requests(), 1u);
  EXPECT_TRUE(tab->locationView()->isHidden());
  // The refresh after a cached first page is.
  reopen();
  idle();
  // The refresh is not sent, so the count stays at 1. states holds one post per tab: the first
  // load's and the cached page's.
  EXPECT_EQ(requests(), 1u);
  EXPECT_EQ(states.size(), 2u);
  EXPECT_FALSE(tab->locationView()->isHidden());
  EXPECT_FALSE(tab->invitListView()->header()->isRefreshing());
  EXPECT_EQ(tab->locationView()->frame(), downToTheTabBar(99));
  // Rows stay under the prompt.
  EXPECT_EQ(tab->invitListView()->numberOfSections(), 20);
  // Closes the alerts the location check raised one at a time, settling after each so any
  // following alert can appear before the picture.
  while (ui::driving::visibleAlert()) {
    ui::driving::tapAlertButton(ui::driving::visibleAlert()->buttonTitles().back());
    settleAndLayOut();
  }
  picture("location_prompt");

  // 推荐 sends kind 1 and needs no location: the prompt hides and the request carries no lng.
  choose(tab->otherButton(), "推荐");
  EXPECT_TRUE(tab->locationView()->isHidden());
  EXPECT_EQ(requests(), 2u);
  EXPECT_EQ(lastForm().at("kind"), "1");
  EXPECT_EQ(lastForm().count("lng"), 0u);

  // Back on 附近 the prompt returns without a request, though kind reads 2 again.
  choose(tab->otherButton(), "附近");
  EXPECT_FALSE(tab->locationView()->isHidden());
  EXPECT_EQ(requests(), 2u);
  EXPECT_EQ(tab->kind(), 2);
}

TEST_F(DiscoverTabTest, TheFilterBarFloatsFromAnOffsetOf35) {
  open();
  idle();
  double width = tab->view()->bounds().width();
  const auto& list = tab->invitListView();
  // 35 is the threshold. At 35 the filter bar moves into scrollHeaderView at y 29 (29 + 35 = 64)
  // and the list starts at 64. At 34.9 the bar returns to the header at y 64 and the list to 99.
  list->setContentOffset(ui::Point(0, 35));
  settleAndLayOut();
  EXPECT_FALSE(tab->scrollHeaderView()->isHidden());
  EXPECT_EQ(tab->filterView()->superview(), tab->scrollHeaderView());
  EXPECT_EQ(tab->filterView()->frame(), ui::Rect(0, 29, width, 35));
  EXPECT_EQ(list->frame(), downToTheTabBar(64));
  // Floating, the buttons get offset 0; in the header they get the list's offset, here 34.9. The
  // drop-down test shows the mask starting at 99 minus this offset.
  EXPECT_EQ(tab->timeButton()->contentOffSet(), 0);
  picture("floating");

  list->setContentOffset(ui::Point(0, 34.9));
  settleAndLayOut();
  EXPECT_TRUE(tab->scrollHeaderView()->isHidden());
  EXPECT_EQ(tab->filterView()->superview(), tab->headerView());
  EXPECT_EQ(tab->filterView()->frame(), ui::Rect(0, 64, width, 35));
  EXPECT_EQ(list->frame(), downToTheTabBar(99));
  EXPECT_DOUBLE_EQ(tab->categoryButton()->contentOffSet(), 34.9);
}

// The list (and the location-off prompt in its place) ends on the tab bar, on the first display
// and after the filter bar floated and came back, so a touch just above the bar reaches a row.
TEST_F(DiscoverTabTest, TheListReachesTheTabBarOnEveryScreen) {
  struct Size {
    double width, height;
  };
  // The designed screen comes back however the test ends.
  struct DesignedScreen {
    ui::Window& window;
    // Captured at construction. It depends on window being declared above it, because members are
    // initialized in declaration order.
    ui::Rect frame = window.frame();
    ~DesignedScreen() {
      base::Settings::shared().unset("screen.width");
      base::Settings::shared().unset("screen.height");
      window.setFrame(frame);
    }
  } designed{*window};
  // Each size builds and tears down its own tab, since the layout is made when the tab is opened.
  for (Size size : {Size{375, 667}, Size{414, 736}, Size{320, 568}}) {
    SCOPED_TRACE(base::format("%g x %g", size.width, size.height));
    // The settings and the window frame are set before open, so the new tab is laid out for this
    // size.
    base::Settings::shared().set("screen.width", base::format("%g", size.width));
    base::Settings::shared().set("screen.height", base::format("%g", size.height));
    window->setFrame(ui::Rect(0, 0, size.width, size.height));
    open();
    idle();
    const auto& list = tab->invitListView();
    double barTop = tabs->tabBar()->frame().minY();
    // A 49-point bar: on 667 its top is 618, on 736 it is 687, on 568 it is 519.
    ASSERT_EQ(barTop, size.height - 49);
    auto expectOnTheBar = [&](const char* when) {
      SCOPED_TRACE(when);
      // Both the list and the prompt must end exactly on the bar in window coordinates. A hit two
      // points above the bar must land inside the list, so no view may cover that strip.
      EXPECT_EQ(list->convertRectToView(list->bounds(), window.get()).maxY(), barTop);
      const auto& prompt = tab->locationView();
      EXPECT_EQ(prompt->convertRectToView(prompt->bounds(), window.get()).maxY(), barTop);
      auto hit = window->hitTest(ui::Point(size.width / 2, barTop - 2), nullptr);
      EXPECT_TRUE(hit && hit->isDescendantOfView(list.get()));
    };
    expectOnTheBar("first display");
    // 200 is past the 35-point threshold and floats the bar; 0 brings it back into the header.
    list->setContentOffset(ui::Point(0, 200));
    settleAndLayOut();
    expectOnTheBar("floating");
    list->setContentOffset(ui::Point(0, 0));
    settleAndLayOut();
    expectOnTheBar("back in the header");
    if (size.width == 414) picture("reaches_the_tab_bar_414");
    // Same teardown as reopen, so the next size's tab is counted alone.
    window->setRootViewController(nullptr);
    tab.reset();
    expectNothingInFlight();
  }
}

TEST_F(DiscoverTabTest, OneMenuAtATimeAndTheCityButtonFirstOnlyClosesIt) {
  open();
  idle();
  ASSERT_TRUE(ui::driving::tapOnScreen(tab->otherButton()));
  EXPECT_TRUE(tab->otherButton()->isOpen());
  // While a menu is open the list does not scroll; it scrolls again once the menu closes.
  EXPECT_FALSE(tab->invitListView()->isScrollEnabled());
  picture("menu_kind");
  // Touching another filter closes the open menu and opens its own, so one menu is open at a time.
  ASSERT_TRUE(ui::driving::tapView(tab->timeButton()));
  EXPECT_FALSE(tab->otherButton()->isOpen());
  EXPECT_TRUE(tab->timeButton()->isOpen());
  picture("menu_time");
  ASSERT_TRUE(ui::driving::tapView(tab->categoryButton()));
  EXPECT_FALSE(tab->timeButton()->isOpen());
  EXPECT_TRUE(tab->categoryButton()->isOpen());
  picture("menu_type");

  // The first touch on the city button with a menu open only closes the menu. The tab stays on top
  // of the navigation stack.
  ASSERT_TRUE(ui::driving::tapView(tab->citySelectBtn()));
  settleAndLayOut();
  EXPECT_FALSE(tab->categoryButton()->isOpen());
  EXPECT_TRUE(tab->invitListView()->isScrollEnabled());
  EXPECT_EQ(navigation->topViewController(), tab);

  // With no menu open, the same touch pushes the city list.
  ASSERT_TRUE(ui::driving::tapOnScreen(tab->citySelectBtn()));
  settleAndLayOut();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLCityListVC>(navigation->topViewController()));
}

TEST_F(DiscoverTabTest, ACityChangeRetitlesAndRefreshes) {
  open();
  idle();
  // The city is stored before the notification, which makes the tab retitle from cityName and send
  // cityID.
  TVLUserPassport::setCurrentCity({{"cityID", "330100"}, {"cityName", "杭州"}});
  base::NotificationCenter::defaultCenter().postNotificationName(
      TVLLocationManagerCityChangeNotification);
  idle();
  EXPECT_EQ(tab->citySelectBtn()->currentTitle(), "杭州");
  EXPECT_EQ(requests(), 2u);
  EXPECT_EQ(lastForm().at("cityID"), "330100");
}

TEST_F(DiscoverTabTest, EachButtonShowsItsChosenOptionAfterEveryRefresh) {
  open();
  idle();
  // Each choice sends its own value. 明天 gives activityTime 2, 美食 gives activityType 2 and 最新 gives
  // kind 3; time and kind are also stored in the passport.
  choose(tab->timeButton(), "明天");
  EXPECT_EQ(lastForm().at("activityTime"), "2");
  choose(tab->categoryButton(), "美食");
  EXPECT_EQ(lastForm().at("activityType"), "2");
  choose(tab->otherButton(), "最新");
  EXPECT_EQ(lastForm().at("kind"), "3");
  EXPECT_EQ(base::stringValue(TVLUserPassport::getActivityTime()), "2");
  EXPECT_EQ(base::stringValue(TVLUserPassport::getActivityKind()), "3");

  // A header refresh asks for the filter options once more; the labels keep the chosen options
  // through it.
  std::size_t before = requests(kFilters);
  tab->invitListView()->triggerHeaderRefresh();
  settleAndLayOut();
  idle();
  EXPECT_EQ(requests(kFilters), before + 1);
  EXPECT_EQ(labels(), (std::vector<std::string>{"最新", "明天", "美食"}));
  EXPECT_EQ(lastForm().at("activityTime"), "2");

  // Only the type is read back by the next tab.
  reopen();
  idle();
  // The passport still holds time 2 and kind 3 from above, yet the new tab starts from -1 and 2.
  EXPECT_EQ(tab->activityType(), 2);
  EXPECT_EQ(tab->activityTime(), -1);
  EXPECT_EQ(tab->kind(), 2);
  EXPECT_EQ(labels(), (std::vector<std::string>{"附近", "时间", "美食"}));
}

// Without the server's options (a failed answer at start, then answers without options) each
// filter keeps its starting title and a menu to choose from; the server's options, once they
// came, stay through later answers without any.
TEST_F(DiscoverTabTest, FiltersKeepTheirTitlesAndChoicesWhateverTheOptionsAnswer) {
  // Uses EXPECT because gtest's ASSERT macros only work in functions returning void. It collects
  // the titles in display order and hides the menu again.
  auto optionsOf = [](const std::shared_ptr<TVLFilterDropBtton>& button) {
    EXPECT_TRUE(ui::driving::tapOnScreen(button));
    std::vector<std::string> titles;
    for (const auto& option : button->optionButtons()) titles.push_back(option->currentTitle());
    button->hide();
    return titles;
  };
  // Queues one options answer with the given HTTP status, then pulls a header refresh and waits
  // for both requests.
  auto refreshWith = [&](Value answer, int status) {
    server->addOneTimeAnswer(kFilters, devserver::Answer::json(answer, status));
    tab->invitListView()->triggerHeaderRefresh();
    settleAndLayOut();
    idle();
  };
  // With a 503 on the first options request, each menu falls back to a single option.
  server->addOneTimeAnswer(kFilters, devserver::Answer::json({{"msg", "unavailable"}}, 503));
  open();
  idle();
  const std::vector<std::string> defaults{"附近", "时间", "全部"};
  EXPECT_EQ(labels(), defaults);
  EXPECT_EQ(optionsOf(tab->otherButton()), std::vector<std::string>{"附近"});
  EXPECT_EQ(optionsOf(tab->timeButton()), std::vector<std::string>{"全部时间"});
  EXPECT_EQ(optionsOf(tab->categoryButton()), std::vector<std::string>{"全部类型"});
  picture("filters_without_options");
  // Still without the server's options.
  server->addOneTimeAnswer(kFilters, devserver::Answer::json({{"msg", "unavailable"}}, 503));
  // The fallback option still sends its value, -1.
  choose(tab->timeButton(), "全部时间");
  EXPECT_EQ(lastForm().at("activityTime"), "-1");

  // An answer whose data is empty leaves the fallback options. The time label now shows the chosen
  // 全部时间 instead of 时间.
  refreshWith({{"code", 200}, {"data", Value::object()}}, 200);
  EXPECT_EQ(optionsOf(tab->timeButton()), std::vector<std::string>{"全部时间"});
  EXPECT_EQ(labels(), (std::vector<std::string>{"附近", "全部时间", "全部"}));

  // The fixture's options arrive with the next refresh.
  tab->invitListView()->triggerHeaderRefresh();
  settleAndLayOut();
  idle();
  std::vector<std::string> times = optionsOf(tab->timeButton());
  // The fixture's time options: five of them.
  ASSERT_EQ(times.size(), 5u);
  std::size_t kinds = optionsOf(tab->otherButton()).size();
  // Four answers that give no usable options: empty data, wrongly typed fields, no data at all,
  // and a 503. Each must leave the options and labels as they were.
  for (const auto& [answer, status] : std::vector<std::pair<Value, int>>{
           {{{"code", 200}, {"data", Value::object()}}, 200},
           {{{"code", 200},
             {"data",
              {{"activityTime", Value::array()}, {"activityType", nullptr}, {"kind", "附近"}}}},
            200},
           {{{"code", 200}}, 200},
           {{{"msg", "unavailable"}}, 503}}) {
    SCOPED_TRACE(base::dumpJson(answer));
    refreshWith(answer, status);
    EXPECT_EQ(optionsOf(tab->timeButton()), times);
    EXPECT_EQ(optionsOf(tab->otherButton()).size(), kinds);
    EXPECT_EQ(labels(), (std::vector<std::string>{"附近", "全部时间", "全部"}));
  }
}

// A chosen time longer than "时间" keeps the arrow after its last character, when chosen and
// when the refreshed options show it again: no white of the title at or right of the arrow.
TEST_F(DiscoverTabTest, TheTimeArrowStaysAfterALongerChosenTitle) {
  open();
  idle();
  auto time = tab->timeButton();
  // Renders with the arrow hidden so only the title's white pixels show. It then looks for any
  // pixel with red above 0.5 in the 35-point strip from the arrow's left edge to the label's right
  // edge.
  auto titleReachesArrow = [&] {
    time->arrow()->setHidden(true);
    auto shown = ui::Renderer::renderView(*window);
    time->arrow()->setHidden(false);
    ui::Rect label = tvltest::frameIn(*time->optionLabel(), *window);
    double arrowX = tvltest::frameIn(*time->arrow(), *window).minX();
    return tvltest::showsIn(*shown, ui::Rect(arrowX, label.minY(), label.maxX() - arrowX, 35),
                            [](const ui::Color& c) { return c.red() > 0.5; });
  };
  EXPECT_FALSE(titleReachesArrow());
  // Both titles are longer than the two-character 时间 the arrow's place is designed for.
  for (const char* title : {"本周末", "全部时间"}) {
    SCOPED_TRACE(title);
    choose(time, title);
    EXPECT_EQ(time->optionLabel()->text(), title);
    EXPECT_FALSE(titleReachesArrow());
  }
  // The refreshed options set the label again; it must still show the chosen option with the arrow
  // clear.
  tab->invitListView()->triggerHeaderRefresh();
  settleAndLayOut();
  idle();
  EXPECT_EQ(time->optionLabel()->text(), "全部时间");
  EXPECT_FALSE(titleReachesArrow());
  picture("time_all.png");
}

TEST_F(DiscoverTabTest, EmptyAndFailedListsShowTheirExceptionViews) {
  // An empty list with isOnInvite "1" for the first request only.
  answerListOnce(Value::array(), "1");
  open();
  idle();
  const auto& exception = tab->exceptionView();
  EXPECT_FALSE(exception->isHidden());
  // An empty answer shows type 5 without the handle button.
  EXPECT_EQ(exception->exceptionViewType(), 5u);
  EXPECT_TRUE(exception->handleBtn()->isHidden());
  EXPECT_EQ(exception->frame(), belowFilterBar());
  // An empty answer still posts the state.
  EXPECT_EQ(states, std::vector<std::string>{"1"});
  picture("empty");

  failListOnce();
  tab->invitListView()->triggerHeaderRefresh();
  settleAndLayOut();
  idle();
  // A failure with no rows switches the same view to type 2, with the retry button titled 再试一次.
  EXPECT_EQ(exception->exceptionViewType(), 2u);
  EXPECT_FALSE(exception->handleBtn()->isHidden());
  EXPECT_EQ(exception->handleBtn()->currentTitle(), "再试一次");
  EXPECT_EQ(exception->frame(), belowFilterBar());
  picture("failed");

  std::size_t before = requests();
  // Retry sends one list request. The server's usual page then fills 20 sections and takes the
  // exception view away.
  ASSERT_TRUE(ui::driving::tapOnScreen(exception->handleBtn()));
  idle();
  EXPECT_EQ(requests(), before + 1);
  EXPECT_TRUE(exception->isHidden() || !exception->superview());
  EXPECT_EQ(tab->invitListView()->numberOfSections(), 20);

  // With rows on screen a failure keeps them.
  failListOnce();
  tab->invitListView()->triggerHeaderRefresh();
  settleAndLayOut();
  idle();
  EXPECT_EQ(tab->invitListView()->numberOfSections(), 20);
  EXPECT_TRUE(exception->isHidden() || !exception->superview());
}

TEST_F(DiscoverTabTest, APullDownAsksAgainAfterAnAnswerWithoutRows) {
  // A lasting answer: every list request gets code 200 with data as an empty array, so every pull
  // finds no rows again.
  server->setAnswer(
      kList, devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", Value::array()}}));
  open();
  idle();
  ASSERT_EQ(requests(), 1u);
  EXPECT_FALSE(tab->exceptionView()->isHidden());
  // A finger pulling the list down, as a person does, twice.
  for (std::size_t pulls = 1; pulls <= 2; ++pulls) {
    // Each 120-point drag sends exactly one more list request.
    ui::driving::dragScrollView(tab->invitListView(), ui::Point{0, 120});
    settleAndLayOut();
    idle();
    EXPECT_EQ(requests(), 1 + pulls);
  }
  picture("pulled_without_rows");
}

TEST_F(DiscoverTabTest, CoachMarksShowInTwoStepsOnlyWhileTheDefaultIsUnset) {
  base::UserDefaults::standard().removeObjectForKey(kTVLisFirstIntoPlayList);
  open();
  idle();
  // The first open stores the default, so later opens skip the marks.
  EXPECT_EQ(base::UserDefaults::standard().stringForKey(kTVLisFirstIntoPlayList), "isFirst");
  auto overlay = tab->indicatorView();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->superview(), window);
  EXPECT_EQ(tab->tapTime(), 1);
  ASSERT_EQ(overlay->subviews().size(), 1u);
  picture("coach_mark_one");

  // A tap anywhere moves to the second mark once kCoachMarkFade seconds have passed.
  ui::driving::tap(window, ui::Point(100, 300));
  settleAndLayOut(TVLPlayListVC::kCoachMarkFade);
  EXPECT_EQ(tab->tapTime(), 2);
  ASSERT_EQ(overlay->subviews().size(), 1u);
  picture("coach_mark_two");

  // The second tap removes the overlay from the window and clears indicatorView.
  ui::driving::tap(window, ui::Point(100, 300));
  settleAndLayOut();
  EXPECT_EQ(tab->indicatorView(), nullptr);
  EXPECT_EQ(overlay->superview(), nullptr);

  // A later refresh does not bring the marks back, because the default is now set.
  tab->reqRefreshData();
  idle();
  EXPECT_EQ(tab->indicatorView(), nullptr);
}

TEST_F(DiscoverTabTest, RowsOpenTheDetailAndThePosterAndReportThePage) {
  open();
  idle();
  // Only events of the tab's own page count, taken in recorded order.
  auto events = [] {
    std::vector<std::string> out;
    for (const Value& event : kits::UsageStatistics::recordedEvents()) {
      if (base::stringValue(event, "page") == TVLPlayListVC::kStatisticsPage) {
        out.push_back(base::stringValue(event, "event"));
      }
    }
    return out;
  };
  EXPECT_EQ(events(), std::vector<std::string>{"page_begin"});

  ASSERT_NE(row(0), nullptr);
  // An empty address and a null view still open the big picture on the tab's view and hide the tab
  // bar; hiddenSelf brings the bar back.
  tab->lookPicture("", nullptr);
  settleAndLayOut();
  EXPECT_TRUE(tabs->tabBar()->isHidden());
  std::shared_ptr<TVLLookBigPictureView> big;
  // Keeps the last TVLLookBigPictureView among the subviews if there are several.
  for (const auto& subview : tab->view()->subviews()) {
    if (auto found = std::dynamic_pointer_cast<TVLLookBigPictureView>(subview)) big = found;
  }
  ASSERT_NE(big, nullptr);
  big->hiddenSelf();
  settleAndLayOut();
  EXPECT_FALSE(tabs->tabBar()->isHidden());

  // Section 1, row 0, is the second listing; with the server's usual page its activityID is 2002.
  // The push records page_end.
  tab->invitListView()->delegate()->didSelectRowAtIndexPath(tab->invitListView(), {1, 0});
  settleAndLayOut();
  auto detail =
      std::dynamic_pointer_cast<TVLPlayDetailViewController>(navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->activityID(), "2002");
  EXPECT_EQ(detail->isOnInvite(), "0");
  EXPECT_EQ(events(), (std::vector<std::string>{"page_begin", "page_end"}));
}

TEST_F(DiscoverTabTest, TheGateOpensTheOpenInvitationAsTheUsersOwn) {
  Value rows = Value::array();
  rows.push_back({{"activityID", "2001"}, {"activityName", "西湖夜游"}, {"ifCollect", "1"}});
  // isOnInvite "3" with inviteID 777 makes the row's invitation button raise the close alert. 去关闭
  // then pushes that invitation as the user's own.
  answerListOnce(rows, "3", "777");
  open();
  idle();
  ASSERT_NE(row(0), nullptr);
  ui::driving::tapView(row(0)->InvitationButton);
  settleAndLayOut();
  ASSERT_TRUE(ui::driving::visibleAlertWithTag(kTVLLaunchGateCloseAlertTag));
  ASSERT_TRUE(ui::driving::tapAlertButton("去关闭"));
  settleAndLayOut();
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->inviteID(), "777");
  EXPECT_TRUE(detail->isUser());
}

TEST_F(DiscoverTabTest, ALikeFromTheGateRefreshesTheList) {
  Value rows = Value::array();
  rows.push_back({{"activityID", "2001"}, {"activityName", "西湖夜游"}, {"ifCollect", "1"}});
  // isOnInvite "1" raises the like alert instead.
  answerListOnce(rows, "1");
  open();
  idle();
  EXPECT_FALSE(tab->isCollected());
  ASSERT_NE(row(0), nullptr);
  ui::driving::tapView(row(0)->InvitationButton);
  settleAndLayOut();
  ASSERT_TRUE(ui::driving::visibleAlertWithTag(kTVLLaunchGateLikeAlertTag));
  std::size_t before = requests();
  // 喜欢 sends one like with the row's activityID and the user's ID, marks the tab collected, and
  // sends one more list request.
  ASSERT_TRUE(ui::driving::tapAlertButton("喜欢"));
  idle();
  EXPECT_EQ(requests(kLike), 1u);
  EXPECT_EQ(lastForm(kLike).at("activityID"), "2001");
  EXPECT_EQ(lastForm(kLike).at("userID"), "12");
  EXPECT_TRUE(tab->isCollected());
  EXPECT_EQ(requests(), before + 1);
}

TEST_F(DiscoverTabTest, TheObservedNotificationsRefreshTheList) {
  open();
  idle();
  // Each of the six names must cause exactly one list request.
  for (const char* name :
       {KTVLLoginStatusChangeNotification, KTVLLaunchInvitationSuccessNotification,
        KTVLCloseInvitationNotification, KTVLActCollectStateChangeNotification,
        KTVLComfirmApplicationNotification, TVLLocationManagerCityChangeNotification}) {
    std::size_t before = requests();
    base::NotificationCenter::defaultCenter().postNotificationName(name);
    idle();
    EXPECT_EQ(requests(), before + 1) << name;
  }
}

TEST_F(DiscoverTabTest, TheSearchButtonClosesTheMenusAndPresentsTheSearch) {
  open();
  idle();
  ASSERT_TRUE(ui::driving::tapOnScreen(tab->timeButton()));
  // With the time menu open, the search button closes it and presents a navigation controller with
  // the search on top.
  ASSERT_TRUE(ui::driving::tapView(tab->searchBtn()));
  settleAndLayOut();
  EXPECT_FALSE(tab->timeButton()->isOpen());
  auto presented =
      std::dynamic_pointer_cast<ui::NavigationController>(tab->presentedViewController());
  ASSERT_NE(presented, nullptr);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLSearchActivityVC>(presented->topViewController()));
}

}  // namespace
