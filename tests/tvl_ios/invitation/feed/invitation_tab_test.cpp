// The invitations tab against the devserver's fixtures (one list per "sort"): landing on pages,
// loading once with the cache first, the filter's reset, failures and empty answers, the
// footer, the city change, the circle gate and the address-book import, the location-off view,
// the check-in row, the first-visit tip and the paired page statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/address_book/address_book.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/location/location_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "tests/support/picture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/account/shared/TVLPhoneList.h"
#include "tvl_ios/activity/board/TVLWantPlayMsgViewController.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewController.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/feed/TVLInvitationVC.h"
#include "tvl_ios/invitation/feed/TVLInvitationWantPlayCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLAppNotifications.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;
using Tab = TVLInvitationVC;

// Every invitation list page uses this one method; only the sort field tells them apart.
constexpr char kInvitationTabList[] = "interface=Invite&api=InvitationList";
constexpr char kPhoneBook[] = "interface=UserManager&api=phoneBook";

// Runs the real tab against the devserver's answers under a manual clock.
class InvitationTabTest : public reqtest::RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    // Time moves only when settle() advances this clock, so animations and timers end on the
    // test's schedule; TearDown restores the real clock.
    clock = base::testing::installManualClock();
    // Location is on and authorized, so the nearby page has a position unless a test denies it.
    kits::testing::setLocationServicesEnabled(true);
    kits::testing::setLocationAuthorizationStatus(
        kits::LocationAuthorizationStatus::kAuthorizedWhenInUse);
    // Status 3 is the signed-in state of most tests. The address-book tests show that status 1
    // gets the import offer on the circle page instead.
    signIn(3);
    // The tip has its own test.
    base::UserDefaults::standard().setObject("isFirst", kTVLisFirstIntoInvFinder);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // Dismisses up to five leftover alerts with 取消 so none carries into the next test. The bound
    // stops the loop if an alert keeps coming back.
    for (int i = 0; i < 5 && ui::driving::visibleAlert(); ++i) ui::driving::tapAlertButton("取消");
    // The first-visit tip sits on the window, so it must be removed by hand.
    if (tab) tab->removeIndicator();
    // Dropping the root releases the tab before the check that no request is left in flight.
    window->setRootViewController(nullptr);
    expectNothingInFlight();
    base::testing::restoreRealClock();
  }

  static void signIn(long long status) {
    // Stores user 12, the userID that list and import requests are expected to send.
    TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小林"}});
    TVLUserPassport::setUserAccountStatusWithStatus(status);
  }

  void open() {
    // Builds the tab inside the app's navigation controller and a tab bar, as the app does, then
    // settles one second of clock so the first load starts.
    tab = std::make_shared<TVLInvitationVC>();
    navigation = std::make_shared<TVLBaseNavigationController>(tab);
    tabs = std::make_shared<ui::TabBarController>();
    tabs->setViewControllers({navigation}, false);
    window->setRootViewController(tabs);
    settleAndLayOut();
  }
  void settleAndLayOut(double seconds = 1) {
    tvltest::settle(*clock, seconds);
    window->layoutIfNeeded();
  }
  // Waits until nothing is in flight, then lets animations end.
  void idle() {
    // The second round catches any request or animation that the first round's settling started.
    expectNothingInFlight();
    settleAndLayOut();
    expectNothingInFlight();
    settleAndLayOut();
  }
  void land(int index) {
    // Pages sit one screen width apart. Page index i is at offset i times the width; for example,
    // index 2 on a 375-point screen is at 750.
    double width = ui::Screen::mainScreen().bounds().width();
    tab->mainScrollView()->setContentOffset(ui::Point(index * width, 0));
    idle();
  }
  // The "sort" of every list request so far.
  std::vector<std::string> sorts() const {
    // Taken from every recorded list request in order, so the vector also shows how many loads
    // happened.
    std::vector<std::string> out;
    for (const auto& request : server->requests(kInvitationTabList))
      out.push_back(request.form.at("sort"));
    return out;
  }
  std::map<std::string, std::string> lastForm(const std::string& endpoint) const {
    // With no request yet it gives an empty map, so count() reads 0 and at() throws.
    auto sent = server->requests(endpoint);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }
  static Value listAnswer(Value rows, const std::string& playState = "2",
                          const std::string& idleNum = "128") {
    // Defaults to playState "2" and idleNum "128" with the given rows.
    return {
        {"code", 200},
        {"msg", "成功"},
        {"data", {{"playState", playState}, {"idleNum", idleNum}, {"invite", std::move(rows)}}}};
  }
  void answerOnce(const std::string& endpoint, const Value& answer) {
    // Answers the next request to the endpoint only; later requests get the devserver's usual
    // answers again.
    server->addOneTimeAnswer(endpoint, devserver::Answer::json(answer));
  }
  // A code 500 answer, which the tab treats as a failure.
  void failOnce() { answerOnce(kInvitationTabList, {{"code", 500}, {"msg", "服务器开小差了"}}); }
  std::shared_ptr<TVLInvitationWantPlayCell> checkInRow() {
    // Row 0 of section 0 on the recommended page is the check-in row. Asking the data source each
    // time gives a cell configured from the latest answer.
    const auto& table = tab->page(Tab::kRecommendPage).table;
    return std::dynamic_pointer_cast<TVLInvitationWantPlayCell>(
        table->dataSource()->cellForRowAtIndexPath(table, {0, 0}));
  }
  std::shared_ptr<ui::ViewController> topScreen() const {
    // A presented screen comes before the navigation stack; if it is a navigation controller, its
    // top screen is the one shown.
    if (auto presented = tabs->presentedViewController()) {
      auto stack = std::dynamic_pointer_cast<ui::NavigationController>(presented);
      return stack ? stack->topViewController() : presented;
    }
    return navigation->topViewController();
  }
  static std::string hint() {
    // The label of the last HUD shown, or "(no hint)" if none was shown.
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "(no hint)";
  }
  void writePNG(const std::string& name) {
    ASSERT_TRUE(tvltest::writePicture(*window, "invitation_tab_" + name));
  }

  std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
  std::shared_ptr<TVLInvitationVC> tab;
  std::shared_ptr<TVLBaseNavigationController> navigation;
  std::shared_ptr<ui::TabBarController> tabs;
};

TEST_F(InvitationTabTest, OpensOnTheRecommendedPageWithTheHudThenCachedRowsThenTheNetwork) {
  open();
  // Sort 1 is the recommended page, the page the tab opens on.
  EXPECT_EQ(tab->sortType(), 1);
  ASSERT_TRUE(kits::driving::lastShownHUD());
  EXPECT_EQ(kits::driving::lastShownHUD()->labelText(), "加载中...");
  idle();
  // The landing at creation and viewDidLoad both asked; the manager refused the second.
  EXPECT_EQ(sorts(), std::vector<std::string>{"1"});
  // The recommended page holds the first 20 rows, starting at id "1000", and shows them in section
  // 1.
  const Tab::Page& recommended = tab->page(Tab::kRecommendPage);
  EXPECT_TRUE(recommended.hasLoad);
  ASSERT_EQ(recommended.list->size(), 20u);
  EXPECT_EQ(base::stringValue((*recommended.list)[0], TVLInvitationListReformerInviteID), "1000");
  EXPECT_TRUE(recommended.nullView->isHidden());
  EXPECT_EQ(recommended.table->numberOfRowsInSection(1), 20);
  EXPECT_EQ(lastForm(kInvitationTabList).at("userID"), "12");
  // Only the nearby page sends a position.
  EXPECT_EQ(lastForm(kInvitationTabList).count("lng"), 0u);
  writePNG("recommended");

  // A second tab finds the page in the cache, shows it at once and then refreshes it.
  window->setRootViewController(nullptr);
  tab.reset();
  server->clearRequests();
  open();
  // This runs before idle(), so these 20 rows can only come from the cache.
  EXPECT_EQ(tab->page(Tab::kRecommendPage).list->size(), 20u);
  idle();
  EXPECT_EQ(sorts(), std::vector<std::string>{"1"});
  EXPECT_EQ(tab->page(Tab::kRecommendPage).list->size(), 20u);
}

TEST_F(InvitationTabTest, EachPageLoadsItsOwnSortOnceAndOnlyAtExactOffsets) {
  open();
  idle();
  double width = ui::Screen::mainScreen().bounds().width();
  // Halfway between pages is not a landing: the sort stays 1 and nothing loads.
  tab->mainScrollView()->setContentOffset(ui::Point(width * 1.5, 0));
  idle();
  EXPECT_EQ(tab->sortType(), 1);
  land(Tab::kLatestPage);
  // The latest page is sort 3, and its rows start at id "2300".
  EXPECT_EQ(tab->sortType(), 3);
  EXPECT_EQ(
      base::stringValue((*tab->page(Tab::kLatestPage).list)[0], TVLInvitationListReformerInviteID),
      "2300");
  writePNG("latest");
  land(Tab::kNearbyPage);
  EXPECT_EQ(tab->sortType(), 2);
  // The nearby page is sort 2 and sends lng and lat.
  EXPECT_EQ(lastForm(kInvitationTabList).count("lng"), 1u);
  EXPECT_EQ(lastForm(kInvitationTabList).count("lat"), 1u);
  ASSERT_EQ(tab->page(Tab::kNearbyPage).list->size(), 8u);
  auto row = std::dynamic_pointer_cast<TVLInvitationListCell>(
      tab->page(Tab::kNearbyPage).table->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(row);
  // Rows on the nearby page carry hasDistance as the number 1, the only value the list cell shows
  // a distance for.
  EXPECT_EQ(row->data()["hasDistance"], 1);
  writePNG("nearby");
  land(Tab::kLatestPage);
  land(Tab::kRecommendPage);
  // Going back to loaded pages loads nothing: there are three requests in all, one per sort.
  EXPECT_EQ(sorts(), (std::vector<std::string>{"1", "3", "2"}));
  // Only the shown page's table has scrollsToTop set.
  EXPECT_TRUE(tab->page(Tab::kRecommendPage).table->scrollsToTop());
  EXPECT_FALSE(tab->page(Tab::kLatestPage).table->scrollsToTop());

  // A row opens the detail of its invitation.
  ui::driving::tapRow(tab->page(Tab::kRecommendPage).table, {1, 2});
  settleAndLayOut();
  // Tapping row 2 of section 1 pushes the detail with that row's invite id, "1002", and its index
  // path.
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->inviteID(), "1002");
  EXPECT_EQ(detail->indexPath(), (ui::IndexPath{1, 2}));
}

TEST_F(InvitationTabTest, ASegmentTapWithTheFilterOpenOnlyClosesIt) {
  open();
  idle();
  ASSERT_EQ(tab->filters().size(), 3u);
  tab->filterBtn()->show();
  settleAndLayOut();
  ASSERT_TRUE(tab->filterBtn()->isOpen());
  writePNG("filter_open");
  // Tag kFirstTag + 2 is the latest page's title in the segment control.
  auto latestTitle = tab->invitationSwitch()->viewWithTag(TVLSegmentControl::kFirstTag + 2);
  ASSERT_TRUE(latestTitle);
  // With the filter open, the first tap only closes it: the sort stays 1 and nothing loads. The
  // second tap then switches to the latest page.
  ui::driving::tapView(latestTitle);
  idle();
  EXPECT_FALSE(tab->filterBtn()->isOpen());
  EXPECT_EQ(tab->sortType(), 1);
  ui::driving::tapView(latestTitle);
  idle();
  EXPECT_EQ(tab->sortType(), 3);
  EXPECT_EQ(sorts(), (std::vector<std::string>{"1", "3"}));
}

TEST_F(InvitationTabTest, AFilterChosenOnTheLatestPageReturnsToItsDefaultsOnTheRecommendedPage) {
  open();
  idle();
  // "约会类型" is not offered; each section defaults to its first option.
  for (const Value& section : tab->filters()) {
    EXPECT_NE(base::stringValue(section, TVLInvitationFliterReformerKeyFilterName), "约会类型");
  }
  // Each default section uses its first option, so kind's default value is "0".
  EXPECT_EQ(tab->filterDefaultDict()["kind"]["value"], "0");
  land(Tab::kLatestPage);
  tab->filterBtn()->show();
  settleAndLayOut();
  // The chosen classify is sent as "2", launchSex keeps its default "-1", and inviteType is not
  // sent at all.
  ui::driving::tapItem(tab->filterBtn()->collectionView(), ui::IndexPath{1, 2});  // "电影"
  idle();
  EXPECT_EQ(lastForm(kInvitationTabList).at("sort"), "3");
  EXPECT_EQ(lastForm(kInvitationTabList).at("classify"), "2");
  EXPECT_EQ(lastForm(kInvitationTabList).at("launchSex"), "-1");
  EXPECT_EQ(lastForm(kInvitationTabList).count("inviteType"), 0u);
  // After the filtered load, the latest page is marked not loaded, so landing on it again reloads
  // it with the defaults.
  EXPECT_FALSE(tab->page(Tab::kLatestPage).hasLoad);
  EXPECT_FALSE(tab->isClearDefaultFilter());

  land(Tab::kRecommendPage);
  // Landing on the recommended page sets the chosen filter back to the defaults and reloads with
  // classify "0".
  EXPECT_EQ(tab->filterSelectedDict(), tab->filterDefaultDict());
  EXPECT_EQ(lastForm(kInvitationTabList).at("sort"), "1");
  EXPECT_EQ(lastForm(kInvitationTabList).at("classify"), "0");
  land(Tab::kLatestPage);
  EXPECT_EQ(lastForm(kInvitationTabList).at("sort"), "3");
  EXPECT_EQ(lastForm(kInvitationTabList).at("classify"), "0");
  // There are five requests in all: latest loads twice around the filter, then recommended and
  // latest reload once each.
  EXPECT_EQ(sorts(), (std::vector<std::string>{"1", "3", "3", "1", "3"}));
}

TEST_F(InvitationTabTest, FailuresKeepRowsOrOfferARetryAndAnEmptyAnswerSaysNothingWasFound) {
  open();
  idle();
  // A failed refresh of a page that has rows keeps the rows and leaves the empty view hidden.
  failOnce();
  tab->reqRefreshDataInvitationData();
  idle();
  EXPECT_EQ(tab->page(Tab::kRecommendPage).list->size(), 20u);
  EXPECT_TRUE(tab->page(Tab::kRecommendPage).nullView->isHidden());

  // A failure on a page never loaded shows the empty view with a retry button.
  failOnce();
  land(Tab::kLatestPage);
  const Tab::Page& latest = tab->page(Tab::kLatestPage);
  EXPECT_FALSE(latest.hasLoad);
  EXPECT_FALSE(latest.nullView->isHidden());
  EXPECT_EQ(latest.nullView->titleString(), "好像失败了，要不要再试一次？");
  EXPECT_FALSE(latest.nullView->loginBtn()->isHidden());
  writePNG("failed");

  // The retry's answer is empty: the view stays, without the button and without the failure.
  answerOnce(kInvitationTabList, listAnswer(Value::array()));
  // The retry's empty answer marks the page loaded, hides the button and changes the title to the
  // no-results text.
  ui::driving::tapView(latest.nullView->loginBtn());
  idle();
  EXPECT_TRUE(latest.hasLoad);
  EXPECT_FALSE(latest.nullView->isHidden());
  EXPECT_TRUE(latest.nullView->loginBtn()->isHidden());
  EXPECT_EQ(latest.nullView->titleString(), "抱歉，没有找到任何资源");
  writePNG("empty");
}

TEST_F(InvitationTabTest, TheFooterShowsNoMoreDataOnlyWhileTheManagerSaysSo) {
  open();
  idle();
  const Tab::Page& recommended = tab->page(Tab::kRecommendPage);
  // After the first 20 rows the footer is Idle, so a next page can be asked for.
  EXPECT_EQ(recommended.table->footer()->state(), kits::RefreshState::Idle);
  // The next page adds 13 rows, making 33, and the footer turns to NoMoreData. A refresh back to
  // 20 rows sets it to Idle again.
  tab->reqNextInvitationAPI();
  idle();
  EXPECT_EQ(recommended.list->size(), 33u);
  EXPECT_EQ(recommended.table->footer()->state(), kits::RefreshState::NoMoreData);
  tab->reqRefreshDataInvitationData();
  idle();
  EXPECT_EQ(recommended.list->size(), 20u);
  EXPECT_EQ(recommended.table->footer()->state(), kits::RefreshState::Idle);
  land(Tab::kNearbyPage);
  // The nearby page's 8 rows leave its footer at NoMoreData straight away.
  EXPECT_EQ(tab->page(Tab::kNearbyPage).table->footer()->state(), kits::RefreshState::NoMoreData);
}

TEST_F(InvitationTabTest, ACityChangeRefreshesThePageShownAndMarksTheOthersNotLoaded) {
  open();
  idle();
  land(Tab::kLatestPage);
  land(Tab::kNearbyPage);
  // Cleared so that sorts() counts only what the city change causes.
  server->clearRequests();
  base::NotificationCenter::defaultCenter().postNotificationName(
      TVLLocationManagerCityChangeNotification);
  idle();
  // Only the shown page (nearby, sort 2) reloads. The others are marked not loaded, so landing on
  // latest afterwards loads it again.
  EXPECT_EQ(sorts(), std::vector<std::string>{"2"});
  EXPECT_TRUE(tab->page(Tab::kNearbyPage).hasLoad);
  EXPECT_FALSE(tab->page(Tab::kLatestPage).hasLoad);
  EXPECT_FALSE(tab->page(Tab::kRecommendPage).hasLoad);
  land(Tab::kLatestPage);
  EXPECT_EQ(sorts(), (std::vector<std::string>{"2", "3"}));

  // The other notifications refresh the page shown; none is heard once the tab is gone.
  for (const char* name : {KTVLLaunchInvitationSuccessNotification,
                           KTVLWantPlayStateChangeNotification, KTVLCloseInvitationNotification}) {
    // Each notification reloads the shown latest page once, adding three "3"s.
    base::NotificationCenter::defaultCenter().postNotificationName(name);
    idle();
  }
  EXPECT_EQ(sorts(), (std::vector<std::string>{"2", "3", "3", "3", "3"}));
  // The weak pointer shows the tab is freed once the test drops its owners, even though it
  // observed notifications.
  std::weak_ptr<TVLInvitationVC> released = tab;
  window->setRootViewController(nullptr);
  tab.reset();
  navigation.reset();
  tabs.reset();
  settleAndLayOut();
  EXPECT_TRUE(released.expired());
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLCloseInvitationNotification);
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLLoginStatusChangeNotification);
  idle();
  // Still five requests: a freed tab sends none.
  EXPECT_EQ(sorts().size(), 5u);
}

TEST_F(InvitationTabTest, TheCircleGateSignedOutAndThenSignedIn) {
  // Signed out before the tab opens, so the circle page shows its gate instead of loading.
  TVLUserPassport::logout();
  open();
  idle();
  land(Tab::kCirclePage);
  // The gate offers sign-in, the filter button hides, and no circle request (sort 4) is sent.
  const auto& gate = tab->circleNullView();
  EXPECT_FALSE(gate->isHidden());
  EXPECT_EQ(gate->titleString(), "清风徐来，水波不兴");
  EXPECT_EQ(gate->senderTitle(), "点击登录");
  EXPECT_FALSE(gate->loginBtn()->isHidden());
  EXPECT_TRUE(tab->filterBtn()->isHidden());
  EXPECT_EQ(sorts(), std::vector<std::string>{"1"});
  writePNG("circle_signed_out");
  // The gate's button presents the first registration screen.
  ui::driving::tapView(gate->loginBtn());
  settleAndLayOut();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterStepOneVC>(topScreen()));
  tabs->dismissViewControllerAnimated(false);
  settleAndLayOut();

  // Signing in to an activated account while the circle page shows rebuilds the view, hidden,
  // and loads the circle.
  signIn(3);
  // After the change the gate is still there but hidden, with its retry title. The filter shows
  // again and the circle loads 5 rows with sort 4.
  base::NotificationCenter::defaultCenter().postNotificationName(KTVLLoginStatusChangeNotification);
  idle();
  EXPECT_NE(tab->circleNullView(), nullptr);
  EXPECT_TRUE(tab->circleNullView()->isHidden());
  EXPECT_EQ(tab->circleNullView()->senderTitle(), "再试一次");
  EXPECT_FALSE(tab->filterBtn()->isHidden());
  EXPECT_EQ(sorts(), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(tab->page(Tab::kCirclePage).list->size(), 5u);
  writePNG("circle");
}

TEST_F(InvitationTabTest, TheCircleGateOfAnAccountNotActivated) {
  // Status 0 gets the activation gate, with no alert and no circle request. Its button presents
  // the activation screen.
  signIn(0);
  open();
  idle();
  land(Tab::kCirclePage);
  EXPECT_FALSE(tab->circleNullView()->isHidden());
  EXPECT_EQ(tab->circleNullView()->senderTitle(), "点击激活");
  EXPECT_EQ(sorts(), std::vector<std::string>{"1"});
  EXPECT_FALSE(ui::driving::visibleAlert());
  writePNG("circle_not_activated");
  ui::driving::tapView(tab->circleNullView()->loginBtn());
  settleAndLayOut();
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterActiveViewController>(topScreen()));
}

class AddressBookOfferTest : public InvitationTabTest {
 protected:
  void SetUp() override {
    InvitationTabTest::SetUp();
    // Status 1 is the status for which landing on the circle page offers the address-book import.
    signIn(1);
    // A contact whose escaped name would close its entry and add one of its own.
    std::ofstream(tvltest::home() + "/contacts.vcf")
        << "BEGIN:VCARD\nFN:Eve%27%29%2C%2812%2C%2713900000000%27%2C%27x\nTEL:13812345678\n"
           "END:VCARD\nBEGIN:VCARD\nFN:李四\nTEL:13912345678\nEND:VCARD\n";
    // The address book reads the contacts file written to the test home.
    base::Settings::shared().set("address_book.file", "contacts.vcf");
    // A handler for app-settings lets the tests record the request to open the settings page.
    ui::Application::sharedApplication().registerURLHandler(
        "app-settings", [](const std::string&) { return true; });
    ui::Application::sharedApplication().clearURLRequests();
    // Opens the tab only after the status and the book are in place.
    open();
    idle();
  }
  void TearDown() override {
    ui::Application::sharedApplication().unregisterURLHandler("app-settings");
    InvitationTabTest::TearDown();
  }
  // Lands on the circle page, checks the offer's text and accepts it.
  void landOnCircleAndImport() {
    land(Tab::kCirclePage);
    ASSERT_TRUE(ui::driving::visibleAlert());
    EXPECT_EQ(ui::driving::visibleAlert()->message(), "您还未导入通讯录，导入后发现更多邀约哦~");
    ASSERT_TRUE(ui::driving::tapAlertButton("立即导入"));
    idle();
  }
};

TEST_F(AddressBookOfferTest, IsOfferedAtEveryLandingAndCancelChangesNothing) {
  land(Tab::kCirclePage);
  // The circle page loads its 5 rows even while the offer is up.
  EXPECT_EQ(tab->page(Tab::kCirclePage).list->size(), 5u);
  ASSERT_TRUE(ui::driving::visibleAlert());
  writePNG("address_book_offer");
  // Cancel sends no upload and leaves the status at 1. The offer returns on the next landing on
  // the circle page, and the circle does not load a second time.
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  idle();
  EXPECT_FALSE(ui::driving::visibleAlert());
  EXPECT_EQ(server->requestCount(kPhoneBook), 0u);
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 1);
  land(Tab::kRecommendPage);
  EXPECT_FALSE(ui::driving::visibleAlert());
  land(Tab::kCirclePage);
  EXPECT_TRUE(ui::driving::visibleAlert());
  EXPECT_EQ(sorts(), (std::vector<std::string>{"1", "4"}));
}

TEST_F(AddressBookOfferTest, ImportsTheBookWithOneEntryPerContact) {
  kits::testing::setAddressBookAuthorizationStatus(
      kits::AddressBookAuthorizationStatus::kAuthorized);
  // This answer carries accountStatus 3, which the tab stores after the upload.
  answerOnce(kPhoneBook, {{"code", 200}, {"msg", ""}, {"data", {{"accountStatus", 3}}}});
  landOnCircleAndImport();
  ASSERT_EQ(server->requestCount(kPhoneBook), 1u);
  std::string phoneList = lastForm(kPhoneBook).at("phoneList");
  // The form matches TVLPhoneListFromBook for user 12 and the stored book. Two '(' mean the
  // escaped name stayed inside its own entry, one entry per contact.
  EXPECT_EQ(phoneList, TVLPhoneListFromBook("12", TVLUserPassport::getBook()));
  EXPECT_EQ(std::count(phoneList.begin(), phoneList.end(), '('), 2);
  EXPECT_NE(phoneList.find("(12,13812345678,'Eve"), std::string::npos) << phoneList;
  EXPECT_EQ(lastForm(kPhoneBook).at("userID"), "12");
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 3);
  EXPECT_EQ(hint(), "导入通讯录成功");
}

TEST_F(AddressBookOfferTest, AnAnswerWithoutAStatusKeepsTheStoredOne) {
  kits::testing::setAddressBookAuthorizationStatus(
      kits::AddressBookAuthorizationStatus::kAuthorized);
  // An answer without accountStatus keeps the stored status 1 and shows the import-failed hint.
  answerOnce(kPhoneBook, {{"code", 200}, {"msg", ""}, {"data", {{"inviterList", Value::array()}}}});
  landOnCircleAndImport();
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 1);
  EXPECT_EQ(hint(), "通讯录导入失败");

  // accountStatus given as the text "1" gets the same hint.
  answerOnce(kPhoneBook, {{"code", 200}, {"msg", ""}, {"data", {{"accountStatus", "1"}}}});
  land(Tab::kRecommendPage);
  landOnCircleAndImport();
  EXPECT_EQ(hint(), "通讯录导入失败");

  // A refused upload shows a different hint text.
  answerOnce(kPhoneBook, {{"code", 500}, {"msg", "失败"}});
  land(Tab::kRecommendPage);
  landOnCircleAndImport();
  EXPECT_EQ(hint(), "导入通讯录失败");
}

TEST_F(AddressBookOfferTest, RefusedPermissionOnlyOpensTheSettingsPage) {
  kits::testing::setAddressBookAuthorizationStatus(kits::AddressBookAuthorizationStatus::kDenied);
  landOnCircleAndImport();
  // The refusal comes back from the address book's own thread; the clock moves on at every
  // look, so what the screen animates on the way to the alert ends too.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] {
    // Each check advances the clock a tenth of a second, so animations on the way to the alert end
    // while the loop waits.
    settleAndLayOut(0.1);
    return ui::driving::visibleAlert() != nullptr;
  }));
  auto alert = ui::driving::visibleAlert();
  EXPECT_EQ(alert->title(), "您没有访问通讯录的权限");
  EXPECT_EQ(alert->message(), "请到设置里打开本应用的权限设置");
  writePNG("address_book_refused");
  // 确定 asks the app to open the settings URL.
  ASSERT_TRUE(ui::driving::tapAlertButton("确定"));
  idle();
  const auto& urls = ui::Application::sharedApplication().urlRequests();
  ASSERT_FALSE(urls.empty());
  EXPECT_TRUE(urls.back().open);
  EXPECT_EQ(urls.back().url, ui::ApplicationOpenSettingsURLString);
  // No read of a book that is still refused, so no failure hint and no upload.
  EXPECT_NE(hint(), "导入通讯录失败");
  // No upload is sent while permission is refused.
  EXPECT_EQ(server->requestCount(kPhoneBook), 0u);
}

TEST_F(InvitationTabTest, TheNearbyPageShowsTheLocationViewWhenLocationIsOffAndLoadsAnyway) {
  // Location is denied before the tab opens. The app-settings handler lets the open button's
  // request be recorded.
  kits::testing::setLocationAuthorizationStatus(kits::LocationAuthorizationStatus::kDenied);
  ui::Application::sharedApplication().registerURLHandler("app-settings",
                                                          [](const std::string&) { return true; });
  open();
  idle();
  // The location view stays hidden off the nearby page.
  EXPECT_TRUE(tab->locationView()->isHidden());
  land(Tab::kNearbyPage);
  // On the nearby page the view shows, yet the page still loads with sort 2, and its table stops
  // scrolling to top.
  EXPECT_FALSE(tab->locationView()->isHidden());
  EXPECT_EQ(sorts(), (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(tab->page(Tab::kNearbyPage).table->scrollsToTop());
  writePNG("location_off");
  ui::Application::sharedApplication().clearURLRequests();
  // The location service's own alert about the refusal comes first.
  while (auto alert = ui::driving::visibleAlert()) {
    // Taps each alert's first button until none is left, so the open button can be reached.
    ui::driving::tapAlertButton(alert->buttonTitles().front());
    settleAndLayOut();
  }
  // The location view's open button asks for the settings URL.
  ui::driving::tapView(tab->locationView()->openButton());
  ASSERT_FALSE(ui::Application::sharedApplication().urlRequests().empty());
  EXPECT_EQ(ui::Application::sharedApplication().urlRequests().back().url,
            ui::ApplicationOpenSettingsURLString);
  ui::Application::sharedApplication().unregisterURLHandler("app-settings");

  // Once location is allowed again, a new landing on nearby hides the view and lets its table
  // scroll to top.
  kits::testing::setLocationAuthorizationStatus(
      kits::LocationAuthorizationStatus::kAuthorizedWhenInUse);
  land(Tab::kRecommendPage);
  land(Tab::kNearbyPage);
  EXPECT_TRUE(tab->locationView()->isHidden());
  EXPECT_TRUE(tab->page(Tab::kNearbyPage).table->scrollsToTop());
}

TEST_F(InvitationTabTest, TheCheckInRowShowsTheRecommendedFiguresOnlyWithRows) {
  // An empty first answer leaves the check-in row without data and shows the empty view.
  answerOnce(kInvitationTabList, listAnswer(Value::array(), "1", "12"));
  open();
  idle();
  EXPECT_TRUE(checkInRow()->data().empty());
  EXPECT_FALSE(tab->page(Tab::kRecommendPage).nullView->isHidden());
  writePNG("recommended_empty");

  struct Case {
    const char* playState;
    const char* picture;
  } cases[] = {{"1", "yikaiqi.png"}, {"2", "huiDian.png"}, {"", "huiDian.png"}};
  Value rows = Value::array({Value{{"inviteID", "1"}, {"activityName", "茶馆"}}});
  for (const Case& c : cases) {
    answerOnce(kInvitationTabList, listAnswer(rows, c.playState, "12"));
    tab->reqRefreshDataInvitationData();
    idle();
    auto row = checkInRow();
    EXPECT_EQ(row->data()["playState"], c.playState);
    // The row's text is idleNum followed by 人已签到. Its width constraint is that text's width at
    // size 14 plus 2.
    EXPECT_EQ(row->openStatusLabel->text(), "12人已签到");
    EXPECT_EQ(row->huiDian->image(), ui::Image::imageNamed(c.picture)) << c.playState;
    EXPECT_DOUBLE_EQ(row->localNumsWidth->constant(),
                     TVLInvitationListCell::widthOfString("12人已签到", 14) + 2);
  }
}

TEST_F(InvitationTabTest, TheCheckInRowLeadsByTheStateAndTheSession) {
  // With playState "2", a signed-in user with remind "0" gets the board and everyone else gets the
  // prompt. With "1", status 3 gets the board, a signed-out user the sign-in screen and status 2
  // activation.
  struct Case {
    const char* playState;
    long long status;  // -1: signed out
    const char* remind;
    const char* screen;
  } cases[] = {
      {"2", -1, nullptr, "prompt"}, {"2", 3, "1", "prompt"},       {"2", 3, "0", "board"},
      {"1", 3, nullptr, "board"},   {"1", -1, nullptr, "sign-in"}, {"1", 2, nullptr, "activation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.playState) + "/" + std::to_string(c.status));
    if (c.status < 0) {
      TVLUserPassport::logout();
    } else {
      signIn(c.status);
    }
    // A null remind value stands for never having been asked.
    TVLUserPassport::setIsRemindNextTime(c.remind ? Value(c.remind) : Value());
    answerOnce(kInvitationTabList, listAnswer(Value::array(), c.playState));
    open();
    idle();
    ui::driving::tapRow(tab->page(Tab::kRecommendPage).table, {0, 0});
    settleAndLayOut();
    std::shared_ptr<ui::ViewController> top = topScreen();
    std::string shown = std::dynamic_pointer_cast<TVLWantPlayMsgViewController>(top)  ? "prompt"
                        : std::dynamic_pointer_cast<TVLWantToPlayViewController>(top) ? "board"
                        : std::dynamic_pointer_cast<TVLRegisterStepOneVC>(top)        ? "sign-in"
                        : std::dynamic_pointer_cast<TVLRegisterActiveViewController>(top)
                            ? "activation"
                            : "none";
    EXPECT_EQ(shown, c.screen);
    // Each case opens a fresh tab, so the presented screen and the old tab are taken down first.
    if (tabs->presentedViewController()) tabs->dismissViewControllerAnimated(false);
    window->setRootViewController(nullptr);
    // The board checks in as it opens: that answer, and the state change it announces, must not
    // reach the next case's tab.
    idle();
  }
}

TEST_F(InvitationTabTest, TheFirstVisitTipShowsOnceAndATapRemovesIt) {
  // Without the stored key, the tab counts as a first visit.
  base::UserDefaults::standard().removeObjectForKey(kTVLisFirstIntoInvFinder);
  open();
  idle();
  const auto tip = tab->indicatorView();
  ASSERT_TRUE(tip);
  // The tip covers the whole window rather than sitting in the tab's view.
  EXPECT_EQ(tip->superview(), window);
  ASSERT_EQ(tip->subviews().size(), 1u);
  ui::Size screen = ui::Screen::mainScreen().bounds().size;
  // The picture scales with screen height from a 667-point design, where it is 192 points tall; on
  // a 736-point screen it is 736 / 667 * 192 ≈ 211.9. Its width scales by 118 / 375 of the screen
  // width, and it is centred and bottom-aligned.
  double h = screen.height / 667 * 192;
  ui::Rect picture = tip->subviews()[0]->frame();
  EXPECT_NEAR(picture.height(), h, 1e-9);
  EXPECT_NEAR(picture.maxY(), screen.height, 1e-9);
  EXPECT_NEAR(picture.midX(), screen.width / 2, 1e-9);
  EXPECT_NEAR(picture.width(), screen.width * 118 / 375, 1e-9);
  writePNG("first_visit_tip");
  // A tap removes the tip and stores "isFirst" under the key, so a reopened tab shows no tip.
  ui::driving::tapView(tip);
  settleAndLayOut();
  EXPECT_FALSE(tab->indicatorView());
  EXPECT_EQ(tip->superview(), nullptr);
  EXPECT_EQ(base::UserDefaults::standard().objectForKey(kTVLisFirstIntoInvFinder), "isFirst");

  window->setRootViewController(nullptr);
  open();
  idle();
  EXPECT_FALSE(tab->indicatorView());
}

TEST_F(InvitationTabTest, PageBeginsAndEndsArePaired) {
  open();
  idle();
  land(Tab::kLatestPage);
  // A second landing on the same page records no second begin.
  land(Tab::kLatestPage);
  land(Tab::kCirclePage);
  // Pushing another screen ends the circle page's record.
  navigation->pushViewController(std::make_shared<TVLBaseViewController>(), false);
  settleAndLayOut();
  std::vector<std::string> events;
  for (const Value& event : kits::UsageStatistics::recordedEvents()) {
    std::string kind = base::stringValue(event, "event");
    if (kind == "page_begin" || kind == "page_end") {
      events.push_back((kind == "page_begin" ? "+" : "-") + base::stringValue(event, "page"));
    }
  }
  // Each begin is followed by its own end before the next page begins.
  EXPECT_EQ(events,
            (std::vector<std::string>{"+InvitationRecommendPage", "-InvitationRecommendPage",
                                      "+InvitationLatestPage", "-InvitationLatestPage",
                                      "+InvitationCirclePage", "-InvitationCirclePage"}));
  // Leaving also takes the logo off the tab bar.
  EXPECT_EQ(tab->logoView()->superview(), nullptr);
}

}  // namespace
