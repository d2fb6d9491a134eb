// The blacklist in the launched client, signed in to messaging: an empty list, three people
// read with one member-info request in the kit's order, rows in the server's order (and only
// those it knows), removing one and the last, a failed removal, and the page a tap opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/refresh/refresh_header.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tests/tvl_ios/shell/shell_fixture.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/people/blacklist/TVLBlackListCell.h"
#include "tvl_ios/people/blacklist/TVLBlacklistViewController.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace shelltest {
namespace {

using base::Value;

// The member-info endpoint key; its answer supplies the rows for the IDs on the kit's blacklist.
constexpr const char* kMembers = "interface=Group&api=getMembersInfo";

// Builds one member-info row. The tests check only userID and userName; the other fields are fixed
// values.
Value member(const std::string& id, const std::string& name) {
  return {{"userID", id},         {"userName", name}, {"userImg", ""}, {"job", "设计"},
          {"duties", "UI设计师"}, {"age", "26"},      {"sex", "1"}};
}

class BlacklistTest : public ShellTest {
 protected:
  // Signs in, launches the client and waits until messaging reports a logged-in user, because
  // every blacklist call below goes through the kit's contact service. Launch requests are
  // finished so that later request counts start clean.
  void SetUp() override {
    ShellTest::SetUp();
    signIn(3);
    launch();
    answered([] { return kit() && kit()->core()->loginService()->isCurrentLogined(); });
    finishLaunchRequests();
  }
  // Null until launch has created the kit, which is why the SetUp wait checks it before asking for
  // the login service.
  static std::shared_ptr<kits::messaging::MessagingKit> kit() {
    return TVLChatKit::sharedInstance()->messagingKit();
  }
  // Puts `ids` on the kit's blacklist, one after the other.
  void block(const std::vector<std::string>& ids) {
    // Each addition waits for its own callback before the next one starts, so the additions never
    // overlap; each is expected to succeed with error code 0.
    for (const std::string& id : ids) {
      bool done = false;
      kit()->core()->contactService()->addToBlacklist(
          kits::messaging::Person(id, base::Settings::shared().string("messaging.app_key")),
          [&](const kits::Error& error) {
            EXPECT_EQ(error.code, 0);
            done = true;
          });
      answered([&] { return done; });
    }
  }
  // The kit's own order of the blacklist.
  std::vector<std::string> kitOrder() {
    std::vector<std::string> ids;
    bool done = false;
    // The error is ignored: on a failed fetch the callback still ends the wait, and the returned
    // list is empty or partial.
    kit()->core()->contactService()->fetchBlacklist(
        [&](const std::vector<kits::messaging::Person>& persons, const kits::Error&) {
          for (const auto& person : persons) ids.push_back(person.personId());
          done = true;
        });
    answered([&] { return done; });
    return ids;
  }
  // The answer stays in place for every later member-info request until it is set again, so one
  // call can serve several reads.
  void answerMembers(const Value& rows) {
    server->setAnswer(kMembers,
                      devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", rows}}));
  }
  // Pushes the screen onto the invitation tab's navigation controller and keeps that controller,
  // so the page a tap opens can be read from its top.
  std::shared_ptr<TVLBlacklistViewController> open() {
    auto tabs = TVLRootViewController::sharedRootViewController()->tabbarViewController();
    navigation = std::dynamic_pointer_cast<ui::NavigationController>(
        tabs->viewControllers()[kTVLInvitationTabIndex]);
    auto screen = std::make_shared<TVLBlacklistViewController>();
    navigation->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Waits until the `count`th member-info answer has been handled, then lets the HUD fade.
  void waitForMembers(TVLBlacklistViewController& screen, size_t count) {
    // The answer count alone could match before the screen has handled the reply; waiting also for
    // the manager to stop loading makes the rows and the HUD state readable.
    answered([&] {
      return server->answeredCount(kMembers) == count && !screen.membersInfoManager()->isLoading();
    });
  }
  std::shared_ptr<TVLBlackListCell> row(TVLBlacklistViewController& screen, long index) {
    // Laying out first makes sure the table has built its cells, so cellForRowAtIndexPath does not
    // come back null for a visible row.
    screen.myTableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLBlackListCell>(
        screen.myTableView()->cellForRowAtIndexPath({0, index}));
  }
  static bool showsException(TVLBlacklistViewController& screen) {
    // The exception view counts as shown only while it sits in the view hierarchy and is not
    // hidden; merely being hidden or merely removed both read as false.
    return screen.exceptionView()->superview() && !screen.exceptionView()->isHidden();
  }
  // Whether the window shows a hint reading `text` (other HUDs may have come after it).
  bool windowHints(const std::string& text) {
    // Scans every window subview for a shown HUD, whereas hint() sees only the last HUD shown.
    for (const auto& view : delegate->window()->subviews()) {
      auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view);
      if (hud && hud->isShown() && hud->labelText() == text) return true;
    }
    return false;
  }
  static std::string hint() {
    auto hud = kits::driving::lastShownHUD();
    // Returns "" when no HUD has been shown, so a wait on a given text keeps polling.
    return hud ? hud->labelText() : "";
  }
  static std::vector<std::string> names(const Value& rows) {
    std::vector<std::string> values;
    // A row with no userName contributes "", so the vector keeps one entry per row.
    for (const Value& row : rows) values.push_back(row.value("userName", ""));
    return values;
  }

  std::shared_ptr<ui::NavigationController> navigation;
};

// With nothing blocked there are no IDs to look up: the screen shows exception type 3 with its
// button hidden, no HUD, and no member-info request.
TEST_F(BlacklistTest, AnEmptyListShowsNothingFoundWithoutAHud) {
  auto screen = open();
  answered([&] { return showsException(*screen); });
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  EXPECT_TRUE(screen->exceptionView()->handleBtn()->isHidden());
  EXPECT_FALSE(screen->chatHUD()->isShown());
  EXPECT_EQ(server->requestCount(kMembers), 0u);
}

TEST_F(BlacklistTest, OneMemberRequestInTheKitsOrderAndRowsInTheServersOrder) {
  block({"20051", "20052", "20053"});
  std::vector<std::string> order = kitOrder();
  ASSERT_EQ(order.size(), 3u);
  // The server answers in an order different from the additions, to show that rows follow the
  // answer and not the kit.
  answerMembers(
      Value::array({member("20053", "韩梅"), member("20051", "李雷"), member("20052", "王芳")}));
  auto screen = open();
  waitForMembers(*screen, 1);
  EXPECT_FALSE(screen->chatHUD()->isShown());
  EXPECT_EQ(screen->personIDAry(), order);
  ASSERT_EQ(server->requestCount(kMembers), 1u);
  auto form = server->requests(kMembers).back().form;
  // All three IDs go in one request, comma-joined in the kit's order, e.g. "20051,20052,20053" if
  // the kit keeps the order of additions.
  EXPECT_EQ(form.at("membersID"), order[0] + "," + order[1] + "," + order[2]);
  EXPECT_EQ(form.at("userID"), "12");
  EXPECT_EQ(names(screen->dataSource()), (std::vector<std::string>{"韩梅", "李雷", "王芳"}));
  EXPECT_FALSE(showsException(*screen));
  writePNG("blacklist.png");

  // A tap opens the person's page.
  ui::driving::tapRow(screen->myTableView(), {0, 1});
  settle();
  auto page =
      std::dynamic_pointer_cast<TVLOtherPersonalViewController>(navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->userID(), "20051");
}

TEST_F(BlacklistTest, RemovingReadsEverythingAgainUntilTheLastIsGone) {
  block({"20051", "20052"});
  answerMembers(Value::array({member("20051", "李雷"), member("20052", "王芳")}));
  auto screen = open();
  waitForMembers(*screen, 1);
  ASSERT_EQ(screen->dataSource().size(), 2u);

  // The server knows only one of the two left: only its row shows.
  answerMembers(Value::array({member("20052", "王芳")}));
  // Row 0 is 20051. The removal reads the blacklist and member info again, which makes it the
  // second member-info answer.
  row(*screen, 0)->removeBtn->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  waitForMembers(*screen, 2);
  EXPECT_TRUE(windowHints("已从黑名单中移除"));
  EXPECT_EQ(screen->personIDAry(), (std::vector<std::string>{"20052"}));
  EXPECT_EQ(names(screen->dataSource()), (std::vector<std::string>{"王芳"}));

  // Removing the last person leaves no IDs, so no third member-info request is made and the empty
  // exception view shows.
  row(*screen, 0)->removeBtn->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  answered([&] { return showsException(*screen); });
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 3u);
  EXPECT_FALSE(screen->chatHUD()->isShown());
  EXPECT_EQ(server->requestCount(kMembers), 2u);
  EXPECT_TRUE(kitOrder().empty());
}

TEST_F(BlacklistTest, AFailedRemovalKeepsThePersonAndSaysSo) {
  block({"20051"});
  answerMembers(Value::array({member("20051", "李雷")}));
  auto screen = open();
  waitForMembers(*screen, 1);
  ASSERT_EQ(screen->dataSource().size(), 1u);

  // Signed out of messaging, the kit refuses the change.
  bool signedOut = false;
  // Logging messaging out makes the kit refuse the removal that follows.
  kit()->core()->loginService()->asyncLogoutWithCompletion(
      [&](const kits::Error&) { signedOut = true; });
  answered([&] { return signedOut; });
  row(*screen, 0)->removeBtn->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  // The failure is read from the last shown HUD; the row stays and no member-info request is made.
  answered([&] { return hint() == "从黑名单移除失败"; });
  EXPECT_EQ(screen->dataSource().size(), 1u);
  EXPECT_EQ(server->requestCount(kMembers), 1u);

  // A failed read keeps the rows too.
  screen->myTableView()->triggerHeaderRefresh();
  answered([&] { return !screen->myTableView()->header()->isRefreshing(); });
  EXPECT_FALSE(screen->chatHUD()->isShown());
  EXPECT_EQ(screen->dataSource().size(), 1u);
}

}  // namespace
}  // namespace shelltest
