// Activity search driven headlessly against the devserver: the field's ends of editing, the
// nothing-found view, pull-down and notifications before and after a search, the launch gate
// without the activation test, and a further page that keeps the shown query.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/notification_center.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/ui/text/keyboard.h"
#include "tests/tvl_ios/invitation/detail/detail_screen_fixture.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"
#include "tvl_ios/activity/search/TVLSearchActivityVC.h"
#include "tvl_ios/activity/shared/TVLPlaylistRefresh.h"
#include "tvl_ios/invitation/form/TVLLaunchInvitationViewController.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace {

using base::Value;
using detailtest::kOwnID;

// Key for the activity list endpoint; requests() and lastForm() read only the devserver's recorded
// requests under it, so calls to any other endpoint are not counted.
constexpr char kSearchScreenList[] = "interface=Event&api=ActivityList";

// SetUp and TearDown must stay paired: SetUp starts recording the state of every playlist refresh
// notification into `states`, and TearDown removes that observer before the base teardown so the
// lambda, which captures `this`, no longer runs after the fixture is gone.
class SearchTest : public detailtest::DetailScreenTest {
 protected:
  void SetUp() override {
    DetailScreenTest::SetUp();
    refreshes = base::NotificationCenter::defaultCenter().addObserverForName(
        KTVLPlaylistRefreshNotification, nullptr,
        [this](const base::Notification& n) { states.push_back(TVLPlaylistRefreshState(n)); });
  }
  void TearDown() override {
    base::NotificationCenter::defaultCenter().removeObserver(refreshes.get());
    DetailScreenTest::TearDown();
  }

  // Settles the clock after presenting so the screen has appeared and its field has taken first
  // responder, as the first test checks, before any test drives it.
  std::shared_ptr<TVLSearchActivityVC> open() {
    auto screen = std::make_shared<TVLSearchActivityVC>();
    home->presentViewController(std::make_shared<TVLBaseNavigationController>(screen), true);
    tvltest::settle(*clock);
    return screen;
  }
  // Types `text` into the field and presses return.
  void search(const std::shared_ptr<TVLSearchActivityVC>& screen, const std::string& text) {
    const auto& field = screen->searchTextField();
    // Editing starts only when the field is not already focused; right after open() it is, so a
    // first search types straight into it.
    if (!field->isFirstResponder()) {
      ASSERT_TRUE(ui::driving::beginEditing(*field));
    }
    // An empty `text` skips typing, so return is pressed on whatever the field holds; the first
    // test uses this to end an empty edit.
    if (!text.empty()) {
      ASSERT_TRUE(ui::driving::typeText(*field, text));
    }
    ASSERT_TRUE(ui::driving::pressReturn(*field));
    tvltest::settle(*clock);
  }
  // Completes the pending answer of the screen's search manager; call it after each action that
  // should have sent a list request.
  void answered(const std::shared_ptr<TVLSearchActivityVC>& screen) {
    finished(screen->searManager());
  }
  // Returns an empty map when no list request was sent, so a comparison fails instead of reading
  // past an empty list.
  std::map<std::string, std::string> lastForm() const {
    auto sent = server->requests(kSearchScreenList);
    return sent.empty() ? std::map<std::string, std::string>{} : sent.back().form;
  }
  size_t requests() const { return server->requestCount(kSearchScreenList); }

  std::shared_ptr<base::NotificationObserver> refreshes;
  std::vector<std::string> states;
};

// Ending an empty edit creates no search manager and sends nothing, yet the nothing-found view
// still shows.
TEST_F(SearchTest, EndingAnEmptyEditSendsNothingAndResultsHideTheNullView) {
  auto screen = open();
  EXPECT_TRUE(screen->searchTextField()->isFirstResponder());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(kits::KeyboardManager::sharedManager().isEnabled());
  picture("activity_search_start");

  search(screen, "");
  EXPECT_EQ(requests(), 0u);
  EXPECT_EQ(screen->searManagerIfMade(), nullptr);
  EXPECT_FALSE(screen->searchNullView()->isHidden());
  EXPECT_EQ(screen->searchNullView()->messageLabel()->text(), "抱歉，没有搜索到相关活动~");

  // The leading blank is sent unchanged in activityName, as the form below shows.
  search(screen, " 西湖");
  answered(screen);
  EXPECT_EQ(lastForm(), (std::map<std::string, std::string>{{"userID", kOwnID},
                                                            {"cityID", "0000000"},
                                                            {"activityName", " 西湖"},
                                                            {"pn", "1"},
                                                            {"ps", "20"}}));
  // Each activity is its own section, so the devserver's default page of 20 gives 20 sections.
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 20);
  EXPECT_TRUE(screen->searchNullView()->isHidden());
  // Every answered search posts one refresh notification carrying that answer's isOnInvite state.
  EXPECT_EQ(states, std::vector<std::string>{"0"});
  picture("activity_search_results");

  // A one-time answer with an empty list and isOnInvite "3" serves only the next search; later
  // requests get the defaults again.
  server->addOneTimeAnswer(
      kSearchScreenList,
      devserver::Answer::json(
          {{"code", 200}, {"data", {{"list", Value::array()}, {"isOnInvite", "3"}}}}));
  search(screen, "火星");
  answered(screen);
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 0);
  EXPECT_FALSE(screen->searchNullView()->isHidden());
  EXPECT_EQ(states, (std::vector<std::string>{"0", "3"}));
  picture("activity_search_nothing_found");

  // A row opens the detail with the state of the last answer.
  server->clearAnswers();
  // The field is emptied first so typing gives "西湖" rather than text appended to "火星".
  screen->searchTextField()->setText("");
  search(screen, "西湖");
  answered(screen);
  ui::driving::tapView(
      screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0)));
  tvltest::settle(*clock);
  auto detail = std::dynamic_pointer_cast<TVLPlayDetailViewController>(
      screen->navigationController()->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->activityID(), "2001");
  // The detail takes "0" from the latest default answer, not the "3" of the empty one before it.
  EXPECT_EQ(detail->isOnInvite(), "0");
}

// Before any search, the login-change and close-invitation notifications send nothing; after one,
// each resends using the field's current text.
TEST_F(SearchTest, PullDownAndNotificationsBeforeAndAfterTheFirstSearch) {
  auto screen = open();
  for (const char* name : {KTVLLoginStatusChangeNotification, KTVLCloseInvitationNotification}) {
    base::NotificationCenter::defaultCenter().postNotificationName(name);
  }
  tvltest::settle(*clock);
  EXPECT_EQ(requests(), 0u);

  window->endEditing(true);
  tvltest::settle(*clock);
  // The pull-down sends with the empty field text, which counts as the first list request.
  screen->myTableView()->triggerHeaderRefresh();
  tvltest::settle(*clock);
  answered(screen);
  ASSERT_EQ(requests(), 1u);
  EXPECT_EQ(lastForm().at("activityName"), "");

  search(screen, "夜游");
  answered(screen);
  // Changed without pressing return: the notifications below still search with "骑行", not the last
  // searched "夜游".
  screen->searchTextField()->setText("骑行");
  for (const char* name : {KTVLLoginStatusChangeNotification, KTVLCloseInvitationNotification}) {
    size_t before = requests();
    base::NotificationCenter::defaultCenter().postNotificationName(name);
    answered(screen);
    EXPECT_EQ(requests(), before + 1) << name;
    EXPECT_EQ(lastForm().at("activityName"), "骑行") << name;
  }
}

// A further page asks for pn 2 with the query whose rows are shown, and its 20 rows are added to
// the first 20, giving 40.
TEST_F(SearchTest, AFurtherPageKeepsTheShownQuery) {
  auto screen = open();
  search(screen, "西湖");
  answered(screen);
  ASSERT_EQ(screen->myTableView()->numberOfSections(), 20);
  // Changed without ending the edit: the rows are still the first query's.
  screen->searchTextField()->setText("良渚");
  screen->myTableView()->triggerFootRefresh();
  tvltest::settle(*clock);
  answered(screen);
  EXPECT_EQ(lastForm().at("pn"), "2");
  EXPECT_EQ(lastForm().at("activityName"), "西湖");
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 40);
}

TEST_F(SearchTest, LaunchTestsSignInOnlyAndCancelSearchesOnceMoreThenCloses) {
  // With account status 2 the invitation button still opens the launch form, so this gate checks
  // sign-in without the activation test.
  TVLUserPassport::setUserAccountStatusWithStatus(2);
  auto screen = open();
  search(screen, "西湖");
  answered(screen);
  auto row = std::dynamic_pointer_cast<TVLPlayListViewCell>(
      screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(row, nullptr);
  ui::driving::tapView(row->InvitationButton);
  tvltest::settle(*clock);
  auto form = std::dynamic_pointer_cast<TVLLaunchInvitationViewController>(
      screen->navigationController()->topViewController());
  ASSERT_NE(form, nullptr);
  screen->navigationController()->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  ASSERT_TRUE(ui::driving::beginEditing(*screen->searchTextField()));
  size_t before = requests();
  // Cancelling mid-edit sends one more search with the last searched "西湖", then dismisses the
  // whole navigation controller, so `home` presents nothing.
  ui::driving::tapView(screen->cancelButton());
  tvltest::settle(*clock);
  answered(screen);
  EXPECT_EQ(requests(), before + 1);
  EXPECT_EQ(lastForm().at("activityName"), "西湖");
  EXPECT_EQ(home->presentedViewController(), nullptr);
}

}  // namespace
