// The two joined lists driven headlessly against the devserver: the own list with its eye, and
// another user's page with its two requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/refresh/refresh_auto_footer.h"
#include "platform/ui/controls/label.h"
#include "tests/support/held_answers.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/joined/joined_fixture.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailVC.h"
#include "tvl_ios/invitation/joined/TVLMyParticipateViewController.h"
#include "tvl_ios/invitation/joined/TVLOtherActivityVC.h"
#include "tvl_ios/invitation/joined/TVLParticipateTableViewCell.h"
#include "tvl_ios/invitation/joined/TVLParticipateViewCell.h"
#include "tvl_ios/invitation/joined/TVLSeeOtherJoinInviteEvaluateViewController.h"
#include "tvl_ios/invitation/joined/TVLSendInvViewCell.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"

namespace joinedtest {
namespace {

using ui::IndexPath;

// --- The own list.

class MyParticipateTest : public JoinedScreenTest {
 protected:
  // Returns right after the push without waiting, so the first request is still in flight and the
  // loading HUD can be read.
  std::shared_ptr<TVLMyParticipateViewController> openList() {
    auto screen = std::make_shared<TVLMyParticipateViewController>();
    push(screen);
    return screen;
  }
  void waitForList(const std::shared_ptr<TVLMyParticipateViewController>& screen) {
    // Pumps until the list manager stops loading, that is, until the screen has handled the list
    // answer.
    answered([&] { return !screen->inviteAPIManager()->isLoading(); });
  }
  // Each invitation is its own section with a single row 0; the table is laid out first so the
  // cell exists, and the result is null when that section is scrolled off screen.
  static std::shared_ptr<TVLParticipateTableViewCell> row(
      const std::shared_ptr<TVLMyParticipateViewController>& screen, long section) {
    screen->myTableView()->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLParticipateTableViewCell>(
        screen->myTableView()->cellForRowAtIndexPath({section, 0}));
  }
};

TEST_F(MyParticipateTest, FirstAppearanceSendsOneRequestWithTheHudAndLaterOnesReloadWithout) {
  auto screen = openList();
  // The HUD is shown only on the first appearance; later reloads are expected to run without it.
  auto hud = kits::driving::lastShownHUD();
  ASSERT_TRUE(hud);
  EXPECT_EQ(hud->label()->text(), "加载中...");
  waitForList(screen);
  EXPECT_EQ(server->requestCount(kList), 1u);
  // The first page: number 1, size 20, and both ids set to the signed-in user because this is the
  // own list.
  std::map<std::string, std::string> expected{
      {"userID", "12"}, {"currentUserID", "12"}, {"pn", "1"}, {"ps", "20"}};
  EXPECT_EQ(forms(kList).at(0), expected);
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  // One section for each entry of the fixture's first page.
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 20);
  EXPECT_FALSE(kits::driving::lastShownHUD());
  picture("joined_own_list");

  // Back from a pushed screen: the first page again, without the HUD.
  push(std::make_shared<TVLBaseViewController>());
  // Popping back makes the list screen appear again, which sends a second request for page 1 with
  // no HUD.
  navigation->popViewControllerAnimated(true);
  tvltest::settle(*clock);
  EXPECT_FALSE(kits::driving::lastShownHUD());
  waitForList(screen);
  EXPECT_EQ(server->requestCount(kList), 2u);
  EXPECT_EQ(forms(kList).at(1).at("pn"), "1");
  // The push of the other screen ends the page and the return begins it again, so three events in
  // this order.
  EXPECT_EQ(pageEvents(),
            (std::vector<std::string>{"begin SelfParticipatePage", "end SelfParticipatePage",
                                      "begin SelfParticipatePage"}));
}

// Row heights depend on whether the row has an evaluation; an empty answer then replaces the list
// with the nothing-found view.
TEST_F(MyParticipateTest, RowsHaveTheirHeightsAndAnEmptyAnswerShowsNothingFound) {
  auto screen = openList();
  waitForList(screen);
  const auto& table = screen->myTableView();
  double width = table->bounds().size.width;
  // 7002 has no evaluation; 7001's first evaluation is one line.
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({2, 0}).size.height, 150);
  double line = TVLParticipateTableViewCell::evaluationTextHeight("人挺好的，就是有点迟到");
  // A row with an evaluation adds the text height to 120 + width × 35 / 375 + 35; on a
  // 375-point-wide table that is the text height + 190.
  EXPECT_NEAR(table->rectForRowAtIndexPath({1, 0}).size.height, line + 120 + width * 35 / 375 + 35,
              1e-9);
  // The first section has an almost-zero header and each later one a 10-point gap.
  EXPECT_NEAR(table->rectForHeaderInSection(0).size.height, 0.01, 1e-9);
  EXPECT_DOUBLE_EQ(table->rectForHeaderInSection(1).size.height, 10);
  EXPECT_TRUE(showsNoException(*screen));

  // An empty array as the answer: the data source empties, the nothing-found view (type 3) shows
  // without its button, and the footer says there is no more data.
  answer(kList, success(Value::array()));
  table->triggerHeaderRefresh();
  answered([&] { return screen->dataSource().empty(); });
  EXPECT_TRUE(showsException(*screen, 3));
  EXPECT_FALSE(screen->exceptionView()->handleBtn() &&
               !screen->exceptionView()->handleBtn()->isHidden());
  EXPECT_EQ(screen->myTableView()->footer()->state(), kits::RefreshState::NoMoreData);
}

TEST_F(MyParticipateTest, AToggleFlipsTheEyeAtOnceThenReloadsTheFirstPage) {
  auto screen = openList();
  waitForList(screen);
  // Section 1 holds the entry with "hidden" "1", shown and offering to hide.
  auto shown = row(screen, 1);  // 7001, "hidden" "1"
  ASSERT_TRUE(shown);
  EXPECT_FALSE(shown->hiddenEye());
  EXPECT_EQ(shown->hiddenLabel->text(), "点击隐藏");
  // The reload's answer is held, so the flip can be seen before it.
  Value flipped = fixture("JoinInviteList.json");
  flipped["data"][1]["hidden"] = "2";
  devserver::Answer late = devserver::Answer::json(flipped);
  late.held = true;
  server->addOneTimeAnswer(kList, late);

  ui::driving::tapView(shown->hiddenView);
  // The eye's tap starts the hide request at once.
  ASSERT_TRUE(screen->hideAPIManager()->isLoading());
  // A second tap while the request runs sends nothing (it would flip the invitation back).
  ui::driving::tapView(shown->hiddenView);
  // The screen remembers the tapped row's invitation as the one being toggled.
  EXPECT_EQ(screen->inviteID(), "7001");
  // The eye's tap is not the row's: no detail screen.
  EXPECT_EQ(navigation->topViewController(), screen);

  // The reload request reaching the server means the hide request has been answered; its held
  // answer is not yet sent.
  answered([&] { return server->requestCount(kList) == 2; });
  ASSERT_EQ(server->requestCount(kHide), 1u);
  // The hide request carries only the signed-in user and the row's invitation id.
  EXPECT_EQ(forms(kHide).at(0),
            (std::map<std::string, std::string>{{"userID", "12"}, {"inviteID", "7001"}}));
  // The same cell object shows the flip before the reload's data arrives.
  EXPECT_TRUE(shown->hiddenEye());
  EXPECT_EQ(shown->hiddenLabel->text(), "已隐藏");
  // Releases the held answer to the second list request so the reload can finish.
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kList, 2));
  waitForList(screen);
  EXPECT_EQ(forms(kList).at(1).at("pn"), "1");
  // The reloaded data also says hidden, so the freshly laid-out row keeps the hidden eye.
  EXPECT_TRUE(row(screen, 1)->hiddenEye());

  // Once answered, the eye takes taps again.
  ui::driving::tapView(row(screen, 1)->hiddenView);
  EXPECT_TRUE(screen->hideAPIManager()->isLoading());
  answered([&] { return !screen->hideAPIManager()->isLoading(); });
  EXPECT_EQ(server->requestCount(kHide), 2u);
}

// The toggled row is scrolled away before its answer arrives, so its cell may be showing another
// entry; no visible row may take the flip meant for it.
TEST_F(MyParticipateTest, AToggleWhoseRowScrolledAwayChangesNoVisibleRow) {
  auto screen = openList();
  waitForList(screen);
  ui::driving::tapView(row(screen, 0)->hiddenView);
  ASSERT_TRUE(screen->hideAPIManager()->isLoading());
  const auto& table = screen->myTableView();
  // Scrolls to the bottom so section 0's cell leaves the screen.
  table->setContentOffset(ui::Point{0, table->contentSize().height - table->bounds().size.height});
  table->layoutIfNeeded();
  ASSERT_FALSE(table->cellForRowAtIndexPath({0, 0}));

  answered([&] { return server->requestCount(kList) == 2; });
  // Every visible cell's eye must match its own entry: hidden exactly when "hidden" is not "1".
  for (const auto& cell : table->visibleCells()) {
    auto participate = std::dynamic_pointer_cast<TVLParticipateTableViewCell>(cell);
    ASSERT_TRUE(participate);
    EXPECT_EQ(participate->hiddenEye(), base::stringValue(participate->data(), "hidden") != "1")
        << base::stringValue(participate->data(), "inviteID");
  }
  waitForList(screen);
}

TEST_F(MyParticipateTest, AFailedToggleNeitherFlipsNorReloads) {
  auto screen = openList();
  waitForList(screen);
  // A standing refusal for the hide endpoint, code 500 with a message.
  answer(kHide, {{"code", 500}, {"msg", "操作失败"}});
  auto shown = row(screen, 1);
  ui::driving::tapView(shown->hiddenView);
  answered([&] { return !screen->hideAPIManager()->isLoading(); });
  // The refused toggle leaves the eye as it was, sends no reload and shows the server's message in
  // an alert.
  EXPECT_FALSE(shown->hiddenEye());
  EXPECT_EQ(server->requestCount(kList), 1u);
  ASSERT_TRUE(ui::driving::visibleAlert());
  EXPECT_EQ(ui::driving::visibleAlert()->message(), "操作失败");
}

TEST_F(MyParticipateTest, TheTipOpensTheDetailWithTheRowsInvitation) {
  auto screen = openList();
  waitForList(screen);
  // Section 0's entry has "ifEval" 2, so the row's state is 2.
  auto evaluate = row(screen, 0);  // 7000, "ifEval" 2
  ASSERT_EQ(evaluate->state(), 2);
  // The tip pushes the detail screen for the row's invitation, carrying the row's index path.
  ui::driving::tapView(evaluate->bottomTipLable);
  tvltest::settle(*clock);
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->inviteID(), "7000");
  EXPECT_EQ(detail->indexPath(), (IndexPath{0, 0}));
}

// --- Another user's page.

class OtherActivityTest : public JoinedScreenTest {
 protected:
  void SetUp() override {
    JoinedScreenTest::SetUp();
    // Every test on this page starts with the other user's fixture as the standing list answer;
    // tests may replace it before opening.
    answer(kList, fixture("JoinInviteList.other.json"));
  }
  // Sets the viewed user before the push, then waits for both the ongoing-invitation and the list
  // requests.
  std::shared_ptr<TVLOtherActivityVC> openPage(const std::string& userID = "20004") {
    auto screen = std::make_shared<TVLOtherActivityVC>();
    screen->setUserID(userID);
    push(screen);
    waitForBoth(screen);
    return screen;
  }
  // The page sends two requests; both managers must have stopped loading before the sections are
  // final.
  void waitForBoth(const std::shared_ptr<TVLOtherActivityVC>& screen) {
    answered([&] {
      return !screen->ongoingManager()->isLoading() && !screen->inviteAPIManager()->isLoading();
    });
  }
  // The first `count` entries of the other user's list.
  static Value firstEntries(size_t count) {
    // Rereads the fixture and copies its first `count` entries in order, to build shorter answers.
    Value all = fixture("JoinInviteList.other.json")["data"];
    Value some = Value::array();
    for (size_t i = 0; i < count; ++i) some.push_back(all[i]);
    return some;
  }
  // Asks the screen, as table delegate, for a header view; "(none)" when it gives none, otherwise
  // the text of its first subview if that is a label.
  static std::string headerText(const std::shared_ptr<TVLOtherActivityVC>& screen, long section) {
    auto view = screen->viewForHeaderInSection(screen->myTableView(), section);
    if (!view) return "(none)";
    auto label = std::dynamic_pointer_cast<ui::Label>(view->subviews().at(0));
    return label ? label->text() : "(no label)";
  }
  static std::shared_ptr<TVLParticipateViewCell> joinedRow(
      const std::shared_ptr<TVLOtherActivityVC>& screen, long section) {
    const auto& table = screen->myTableView();
    // Scrolls the section's row into view first so the table makes its cell.
    table->scrollRectToVisible(table->rectForRowAtIndexPath({section, 0}), false);
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLParticipateViewCell>(
        table->cellForRowAtIndexPath({section, 0}));
  }
  static std::string authorShown(const std::shared_ptr<TVLParticipateViewCell>& row) {
    // The first subview of the evaluation area is the author label.
    auto label = std::dynamic_pointer_cast<ui::Label>(row->evaluateView->subviews().at(0));
    return label ? label->text() : "(no label)";
  }
};

TEST_F(OtherActivityTest, OneOngoingAndThreeJoinedMakeFourSectionsWithBandsAndGaps) {
  // Four entries with the second hidden leave three joined sections; with the ongoing invitation
  // that makes four.
  answer(kList, success(firstEntries(4)));  // the second of the four is hidden
  auto screen = openPage();
  // The ongoing request sends only the viewed user's id; the list request sends the viewed user
  // and the signed-in user separately.
  EXPECT_EQ(forms(kOngoing).at(0), (std::map<std::string, std::string>{{"userID", "20004"}}));
  EXPECT_EQ(forms(kList).at(0),
            (std::map<std::string, std::string>{
                {"userID", "20004"}, {"currentUserID", "12"}, {"pn", "1"}, {"ps", "20"}}));
  const auto& table = screen->myTableView();
  ASSERT_EQ(table->numberOfSections(), 4);
  std::vector<double> headers;
  for (long s = 0; s < 4; ++s) headers.push_back(table->rectForHeaderInSection(s).size.height);
  // The ongoing section and the first joined section carry 45-point band headers with a title;
  // later joined sections get only 10-point gaps without a view.
  EXPECT_EQ(headers, (std::vector<double>{45, 45, 10, 10}));
  EXPECT_EQ(headerText(screen, 0), "——— 正发起的 ———");
  EXPECT_EQ(headerText(screen, 1), "——— 参与的 ———");
  EXPECT_EQ(headerText(screen, 2), "(none)");
  // The ongoing invitation's row is a send-invitation cell of fixed height 140.
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 0}).size.height, 140);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLSendInvViewCell>(table->cellForRowAtIndexPath({0, 0})));
  // Section 1 shows the first kept entry, so hidden entries are already left out of
  // participateList.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).size.height,
            TVLParticipateViewCell::heightForRowWithData(screen->participateList()[0]));
  picture("joined_other_user");

  // The viewed user's own evaluation in full; others cut to one composed character.
  EXPECT_EQ(authorShown(joinedRow(screen, 1)), "陈默");
  EXPECT_EQ(authorShown(joinedRow(screen, 2)), "苏...");
  EXPECT_EQ(authorShown(joinedRow(screen, 3)), "🐱...");  // and no "commentUserID"
  EXPECT_EQ(pageEvents(), std::vector<std::string>{"begin OtherInvitationPage"});
}

TEST_F(OtherActivityTest, HiddenEntriesLeaveTheOngoingSectionOrNothingFound) {
  Value hidden = Value::array();
  // Both the text "2" and the number 2 count as hidden, so both entries are dropped.
  for (const Value& hiddenValue : {Value("2"), Value(2)}) {
    Value entry = firstEntries(1)[0];
    entry["hidden"] = hiddenValue;
    hidden.push_back(entry);
  }
  answer(kList, success(hidden));
  auto screen = openPage();
  // Only the ongoing section remains, and that is enough to keep the nothing-found view away.
  ASSERT_EQ(screen->myTableView()->numberOfSections(), 1);
  EXPECT_EQ(headerText(screen, 0), "——— 正发起的 ———");
  EXPECT_TRUE(showsNoException(*screen));

  // Without an ongoing invitation either: nothing found.
  answer(kOngoing, success(Value::object()));
  auto alone = openPage();
  EXPECT_EQ(alone->myTableView()->numberOfSections(), 0);
  EXPECT_TRUE(showsException(*alone, 3));
}

TEST_F(OtherActivityTest, APullDownWhoseAnswersBringNothingDropsTheirSections) {
  answer(kList, success(firstEntries(4)));
  auto screen = openPage();
  ASSERT_EQ(screen->myTableView()->numberOfSections(), 4);

  // After a pull-down the ongoing answer brings nothing: the ongoing section goes, and the joined
  // band moves to section 0.
  answer(kOngoing, success(Value::object()));
  screen->myTableView()->triggerHeaderRefresh();
  // A pull-down sends both requests again; the counts reach 2 only when both have arrived.
  answered([&] { return server->requestCount(kOngoing) == 2 && server->requestCount(kList) == 2; });
  waitForBoth(screen);
  EXPECT_FALSE(screen->hasInvit());
  ASSERT_EQ(screen->myTableView()->numberOfSections(), 3);
  EXPECT_EQ(headerText(screen, 0), "——— 参与的 ———");

  // A second pull-down whose list answer is empty removes the joined sections too, leaving the
  // nothing-found view.
  answer(kList, success(Value::array()));
  screen->myTableView()->triggerHeaderRefresh();
  answered([&] { return server->requestCount(kList) == 3; });
  waitForBoth(screen);
  EXPECT_EQ(screen->myTableView()->numberOfSections(), 0);
  EXPECT_TRUE(showsException(*screen, 3));
}

TEST_F(OtherActivityTest, TheFooterFollowsTheJoinedList) {
  // Six entries are fewer than the page size of 20, so the footer starts with no more data.
  auto screen = openPage();  // six entries: the list is complete
  auto footer = screen->myTableView()->footer();
  EXPECT_EQ(footer->state(), kits::RefreshState::NoMoreData);

  // A pull-down that finds a full page offers the next one again.
  answer(kList, fixture("JoinInviteList.json"));
  screen->myTableView()->triggerHeaderRefresh();
  answered([&] { return server->requestCount(kList) == 2; });
  waitForBoth(screen);
  EXPECT_EQ(footer->state(), kits::RefreshState::Idle);
  EXPECT_FALSE(screen->inviteAPIManager()->noMoreData());
}

TEST_F(OtherActivityTest, RowsOpenTheDetailTheActivityPageAndTheEvaluations) {
  auto screen = openPage();
  const auto& table = screen->myTableView();
  // Section 0 is the ongoing invitation, so selecting it opens that invitation's detail.
  screen->didSelectRowAtIndexPath(table, {0, 0});
  tvltest::settle(*clock);
  auto detail = std::dynamic_pointer_cast<TVLInvitationDetailVC>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->inviteID(), "7100");
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // A joined row without an activity link: the activity page without a page.
  long last = table->numberOfSections() - 1;
  ui::driving::tapRow(table, {last, 0});
  tvltest::settle(*clock);
  auto web = std::dynamic_pointer_cast<TVLBaseWebViewController>(navigation->topViewController());
  ASSERT_TRUE(web);
  EXPECT_EQ(web->titleString(), "活动详情");
  EXPECT_EQ(web->loadUrlString(), "");
  EXPECT_EQ(base::stringValue(web->dataSource(), "inviteID"), "7206");
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  auto evaluated = joinedRow(screen, 1);
  // The last subview of the evaluation area is the "more" control; it opens the evaluations for
  // that row's invitation and the viewed user.
  auto more = evaluated->evaluateView->subviews().back();
  ui::driving::tapView(more);
  tvltest::settle(*clock);
  auto evaluations = std::dynamic_pointer_cast<TVLSeeOtherJoinInviteEvaluateViewController>(
      navigation->topViewController());
  ASSERT_TRUE(evaluations);
  EXPECT_EQ(evaluations->inviteID(), "7201");
  EXPECT_EQ(evaluations->userID(), "20004");
}

}  // namespace
}  // namespace joinedtest
