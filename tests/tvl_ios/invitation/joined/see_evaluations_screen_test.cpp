// The see-evaluations screen driven headlessly against the devserver.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tvl_ios/invitation/joined/joined_fixture.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteEvaluatCell.h"
#include "tvl_ios/invitation/joined/TVLJoinInviteInfoCell.h"
#include "tvl_ios/invitation/joined/TVLSeeOtherJoinInviteEvaluateViewController.h"

namespace joinedtest {
namespace {

using Screen = TVLSeeOtherJoinInviteEvaluateViewController;

// Drives the see-evaluations screen for invitation 7001 headlessly and checks what the devserver's
// invitation answer becomes on screen. The fixture helpers open a screen and block until its info
// request finishes, pull down and wait for one more request, and fetch the summary row (row 0) or
// an evaluation row (rows 1 onward) from the screen's table. Answers are queued with answer()
// before the request they shape, so the order of answer, open and pullDown matters. The tests
// cover the first load, row heights, an answer without evaluations, a failure after a good page,
// empty data, and the retry offered after a first failure.
class SeeEvaluationsTest : public JoinedScreenTest {
 protected:
  // The fixture's invitation seen as user 21000, who wrote its first evaluation.
  std::shared_ptr<Screen> open() {
    auto screen = std::make_shared<Screen>("7001", "21000");
    push(screen);
    waitForAnswer(screen);
    return screen;
  }
  void waitForAnswer(const std::shared_ptr<Screen>& screen) {
    // Blocks until the screen's info manager is no longer loading.
    answered([&] { return !screen->joinInviteInfoAPIManager()->isLoading(); });
  }
  void pullDown(const std::shared_ptr<Screen>& screen) {
    size_t before = server->requestCount(kInfo);
    screen->joinInviteInfoTabVC()->triggerHeaderRefresh();
    // Counting the request first makes sure the refresh has gone out before waitForAnswer checks
    // that loading has ended.
    answered([&] { return server->requestCount(kInfo) == before + 1; });
    waitForAnswer(screen);
  }
  static std::shared_ptr<TVLJoinInviteEvaluatCell> evaluationRow(
      const std::shared_ptr<Screen>& screen, long row) {
    // Lays the table out first so it has cells for its current rows; the cast yields null when the
    // row holds another cell type, such as row 0's summary cell.
    screen->joinInviteInfoTabVC()->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLJoinInviteEvaluatCell>(
        screen->joinInviteInfoTabVC()->cellForRowAtIndexPath({0, row}));
  }
  static std::shared_ptr<TVLJoinInviteInfoCell> summaryRow(const std::shared_ptr<Screen>& screen) {
    screen->joinInviteInfoTabVC()->layoutIfNeeded();
    return std::dynamic_pointer_cast<TVLJoinInviteInfoCell>(
        screen->joinInviteInfoTabVC()->cellForRowAtIndexPath({0, 0}));
  }
};

TEST_F(SeeEvaluationsTest, ShowsTheSummaryAndMasksOtherAuthorsAsTheSignedInUserAsks) {
  auto screen = open();
  // The request carries the signed-in user's id "12", not the "21000" the screen was opened with.
  EXPECT_EQ(forms(kInfo).at(0),
            (std::map<std::string, std::string>{{"userID", "12"}, {"inviteID", "7001"}}));
  const auto& table = screen->joinInviteInfoTabVC();
  // One summary row plus the fixture's two evaluations.
  ASSERT_EQ(table->numberOfRowsInSection(0), 3);
  EXPECT_EQ(summaryRow(screen)->launchUserLabel->text(), "小林");
  EXPECT_EQ(evaluationRow(screen, 1)->evalUserNameLable->text(), "苏晴");
  // The second author's name shows only its first character followed by "...".
  EXPECT_EQ(evaluationRow(screen, 2)->evalUserNameLable->text(), "陈...");
  EXPECT_EQ(evaluationRow(screen, 2)->evalTypeLable->text(), "中评");
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 0}).size.height, 100);
  double measured = base::doubleValue(screen->joinInviteListArray()[0], "height");
  // The summary row is fixed at 100, while an evaluation row is that evaluation's own "height"
  // plus 20.
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({0, 1}).size.height, measured + 20);
  EXPECT_TRUE(showsNoException(*screen));
  picture("joined_see_evaluations");
  // The screen reports no page.
  EXPECT_EQ(pageEvents(), std::vector<std::string>{});
}

TEST_F(SeeEvaluationsTest, RowHeightsAreTheEvaluationsHeightPlusTwenty) {
  struct Case {
    Value evaluation;
    double height;
  } cases[] = {
      {{{"height", 69.5}, {"evalUserName", "苏晴"}}, 89.5},
      {{{"height", "40"}}, 60},
      {{{"evalUserName", "苏晴"}}, 0},
      {Value::object(), 0},
      {Value("height"), 0},
      {Value(), 0},
  };
  // A numeric or numeric-string height gains 20 (69.5 gives 89.5, "40" gives 60); a missing
  // height, an empty object, a bare string or a null value all give 0, not 20.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(Screen::rowHeightForEvaluation(c.evaluation), c.height) << c.evaluation;
  }
}

TEST_F(SeeEvaluationsTest, AnAnswerWithoutEvaluationsReplacesTheRowsAndAFailureKeepsThePage) {
  auto screen = open();
  ASSERT_EQ(screen->joinInviteInfoTabVC()->numberOfRowsInSection(0), 3);

  // An answer whose evalList is empty leaves only the summary row, filled from the new answer with
  // an empty names label.
  answer(kInfo, success({{"type", "多人"},
                         {"launchUser", "阿杰"},
                         {"inviteTime", "2026-12-01 19:30"},
                         {"evalList", Value::array()}}));
  pullDown(screen);
  EXPECT_EQ(screen->joinInviteInfoTabVC()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(summaryRow(screen)->launchUserLabel->text(), "阿杰");
  EXPECT_EQ(summaryRow(screen)->namesLabel->text(), "");
  EXPECT_EQ(summaryRow(screen)->typeLable->text(), "多人");

  // A code-500 answer keeps the rows and summary of the previous good answer and shows no
  // exception view.
  answer(kInfo, {{"code", 500}, {"msg", "服务器开小差了"}});
  pullDown(screen);
  EXPECT_EQ(screen->joinInviteInfoTabVC()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(summaryRow(screen)->launchUserLabel->text(), "阿杰");
  EXPECT_TRUE(showsNoException(*screen));
}

TEST_F(SeeEvaluationsTest, EmptyDataShowsNothingFoundAndAFirstFailureLoadFailedWithRetry) {
  // A success with empty data shows exception type 3 and still keeps the summary row.
  answer(kInfo, success(Value::object()));
  auto screen = open();
  EXPECT_TRUE(showsException(*screen, 3));
  EXPECT_EQ(screen->joinInviteInfoTabVC()->numberOfRowsInSection(0), 1);

  answer(kInfo, {{"code", 500}, {"msg", "服务器开小差了"}});
  // A fresh screen makes the failure land on a first load, which shows exception type 2 instead of
  // keeping a page.
  auto failed = std::make_shared<Screen>("7001", "21000");
  push(failed);
  waitForAnswer(failed);
  ASSERT_TRUE(showsException(*failed, 2));

  // With the queued answers cleared, the retry gets the devserver's own invitation; invoking the
  // exception view's handle makes the third info request of the test.
  server->clearAnswers();
  failed->exceptionView()->handle()();
  waitForAnswer(failed);
  EXPECT_EQ(server->requestCount(kInfo), 3u);
  EXPECT_TRUE(showsNoException(*failed));
  EXPECT_EQ(failed->joinInviteInfoTabVC()->numberOfRowsInSection(0), 3);
}

}  // namespace
}  // namespace joinedtest
