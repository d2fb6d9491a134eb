// The check-in board driven headlessly against the devserver: checking in before every list
// load, the day's keyboard, filters (also one chosen while the list loads), the exception views,
// paging, the title menu's check-out, the drop-down closing first, mood lines and user pages.
#include <memory>
#include <string>

#include "platform/base/user_defaults.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/ui/text/keyboard.h"
#include "tests/tvl_ios/activity/board/board_fixture.h"
#include "tvl_ios/activity/board/TVLWantToPlayViewCell.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/ui/feedback/TVLExceptionView.h"

namespace {

using base::Value;
using boardtest::Form;
using boardtest::kList;
using boardtest::kRelease;
using boardtest::kState;

class BoardScreenTest : public boardtest::BoardTest {
 protected:
  // Taps back and settles the manual clock, so a pop, or a drop-down closing instead, has finished
  // before the caller checks the navigation stack.
  void back(TVLWantToPlayViewController& board) {
    ui::driving::tapView(board.backButton());
    tvltest::settle(*clock);
  }
  // True only when the exception view is in the hierarchy, not hidden and of the given type; a
  // removed or hidden view counts as not showing even if its type still matches.
  bool exceptionShows(TVLWantToPlayViewController& board, unsigned long type) {
    const auto& exception = board.exceptionView();
    return exception->superview() && !exception->isHidden() &&
           exception->exceptionViewType() == type;
  }
  // Wraps rows in the code-200 envelope that list answers use; tests hand the result to
  // addOneTimeAnswer to replace a single list answer.
  Value listAnswer(const Value& rows) { return {{"code", 200}, {"msg", "成功"}, {"data", rows}}; }
  // One board row with fixed profile fields; only userID and the mood line in content vary, which
  // is all the row-height and damaged-answer tests need.
  static Value record(const std::string& userID, const std::string& content) {
    return {{"userID", userID},          {"userName", "林知秋"}, {"age", "27"},       {"sex", "1"},
            {"constellation", "天秤座"}, {"loginTime", ""},      {"content", content}};
  }
};

TEST_F(BoardScreenTest, OpeningChecksInFirstAndTheKeyboardRisesOnceADay) {
  // Removing "saidTime" clears the stored day, so this first open is treated as the day's first
  // and raises the keyboard.
  base::UserDefaults::standard().removeObjectForKey("saidTime");
  auto board = openBoard();
  // The check-in form carries state 1; the list's default form asks for sex -1, type 1, page 1 and
  // 100 rows per page.
  EXPECT_EQ(lastForm(kState), (Form{{"userID", detailtest::kOwnID}, {"state", "1"}}));
  EXPECT_EQ(lastForm(kList), (Form{{"userID", detailtest::kOwnID},
                                   {"sex", "-1"},
                                   {"type", "1"},
                                   {"pn", "1"},
                                   {"ps", "100"}}));
  // notified moves once per successful check-in or check-out; opening the board gives one.
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(board->dataSource().size(), 100u);
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(kits::KeyboardManager::sharedManager().isEnabled());
  EXPECT_EQ(board->inputToolbarView()->textView()->placeholder(), "说说你此刻的心情");
  EXPECT_EQ(board->inputToolbarView()->maxInputNumber(), 30);
  picture("check_in_board_keyboard");
  back(*board);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());

  // The same day: no keyboard.
  board = openBoard();
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  back(*board);

  // The next day raises it again.
  clock->advance(24 * 3600);
  board = openBoard();
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
}

TEST_F(BoardScreenTest, AFailedCheckInAsksForNoListAndKeepsTheRows) {
  auto board = openBoard();
  // Counts list requests before the refresh, so the later check proves the failed check-in asked
  // for none.
  size_t lists = requests(kList);
  // Only the next check-in fails; its msg must reach the alert as sent.
  server->addOneTimeAnswer(kState, devserver::Answer::json({{"code", 500}, {"msg", "签到已关闭"}}));
  board->myTableView()->triggerHeaderRefresh();
  waitForBoard(*board);
  EXPECT_EQ(alertMessage(), "签到已关闭");
  EXPECT_EQ(requests(kList), lists);
  EXPECT_EQ(board->dataSource().size(), 100u);
  EXPECT_EQ(notified, 1);
  // The header stops refreshing even though no list answer ever arrives, so the failure path has
  // to end the refresh itself.
  EXPECT_FALSE(board->myTableView()->header()->isRefreshing());
}

TEST_F(BoardScreenTest, FiltersSendTheirFieldsWithoutCheckingIn) {
  auto board = openBoard();
  // Read once before the loop so the distance case can expect the stored longitude and latitude
  // unchanged.
  base::Value own = TVLUserPassport::getCurrentCLLocation();
  // The chips are chosen in order on one board, so each expected form includes the earlier
  // choices: "女" sets sex 1, the two sort chips keep it, and "全部" returns it to -1.
  struct Case {
    const char* chip;
    Form expected;
    bool clearPosition;
  } cases[] = {
      {"女", {{"sex", "1"}, {"type", "1"}, {"pn", "1"}, {"ps", "100"}}, false},
      {"按距离远近",
       {{"sex", "1"},
        {"type", "2"},
        {"pn", "1"},
        {"ps", "100"},
        {"lng", own["longitude"]},
        {"lat", own["latitude"]}},
       false},
      {"按登录时间", {{"sex", "1"}, {"type", "1"}, {"pn", "1"}, {"ps", "100"}}, false},
      {"全部", {{"sex", "-1"}, {"type", "1"}, {"pn", "1"}, {"ps", "100"}}, false},
      // Without a stored position the converted origin goes out.
      {"按距离远近", {{"sex", "-1"}, {"type", "2"}, {"pn", "1"}, {"ps", "100"}}, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.chip);
    // Reading the position again after clearing it gives the values the board will send, so this
    // case builds its expectation from them instead of fixed numbers.
    if (c.clearPosition) {
      TVLUserPassport::setCurrentCLLocation(nullptr);
      base::Value origin = TVLUserPassport::getCurrentCLLocation();
      c.expected["lng"] = origin["longitude"];
      c.expected["lat"] = origin["latitude"];
    }
    // userID is added here for every case rather than in each table entry.
    c.expected["userID"] = detailtest::kOwnID;
    size_t states = requests(kState);
    chooseFilter(*board, c.chip);
    waitForBoard(*board);
    EXPECT_EQ(lastForm(kList), c.expected);
    // A filter changes only the list query; the check-in count must stay where it was.
    EXPECT_EQ(requests(kState), states);
    EXPECT_FALSE(board->filterBtn()->isOpen());
  }
}

TEST_F(BoardScreenTest, AFilterChosenWhileTheListLoadsIsSentWhenTheAnswerArrives) {
  auto board = openBoard();
  size_t lists = requests(kList);
  chooseFilter(*board, "男");
  // The first list request is still in flight, so the second choice has to wait rather than go out
  // at once.
  ASSERT_TRUE(board->playListManager()->isLoading());
  // Nothing pumps the main loop between the two choices, so the first answer cannot be in.
  board->filterBtn()->show();
  // Item 2 of section 0 is tapped in the reopened drop-down; the checks below show it as sex 1.
  ui::driving::tapItem(board->filterBtn()->collectionView(), ui::IndexPath::indexPathForItem(2, 0));
  EXPECT_TRUE(board->filterPending());
  waitForBoard(*board);
  auto sent = server->requests(kList);
  // Exactly two new lists: sex 0 for "男" first, then the waiting choice with sex 1 once the first
  // answer is in; a dropped or duplicated choice would change the count.
  ASSERT_EQ(sent.size(), lists + 2);
  EXPECT_EQ(sent[lists].form.at("sex"), "0");
  EXPECT_EQ(sent[lists + 1].form.at("sex"), "1");
  EXPECT_FALSE(board->filterPending());
  EXPECT_EQ(board->sex(), 1);
  // The chosen chip and board->sex() both end on the waiting choice, not on the first one.
  EXPECT_TRUE(chipChosen(*board->filterBtn(), ui::IndexPath::indexPathForItem(2, 0)));
}

TEST_F(BoardScreenTest, EmptyAndFailedListsShowTheirViewsUntilRowsCome) {
  // Only the opening load gets an empty list; later loads get the server's normal rows.
  server->addOneTimeAnswer(kList, devserver::Answer::json(listAnswer(Value::array())));
  auto board = openBoard();
  // Type 3 is the view an empty list shows, and its action button stays hidden.
  EXPECT_TRUE(exceptionShows(*board, 3));
  EXPECT_EQ(board->exceptionView()->handleBtn()->isHidden(), true);
  picture("check_in_board_empty");

  chooseFilter(*board, "男");
  waitForBoard(*board);
  // Rows arriving take the empty view away.
  EXPECT_FALSE(exceptionShows(*board, 3));
  EXPECT_EQ(board->dataSource().size(), 100u);

  server->addOneTimeAnswer(kList, devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
  board->myTableView()->triggerHeaderRefresh();
  waitForBoard(*board);
  // A failed load shows type 2 but keeps the 100 rows already on the board.
  EXPECT_TRUE(exceptionShows(*board, 2));
  EXPECT_EQ(board->dataSource().size(), 100u);
  picture("check_in_board_failed");

  // A malformed answer keeps the rows and counts as a success.
  server->addOneTimeAnswer(kList, devserver::Answer::json({{"code", 200}, {"data", {{"a", 1}}}}));
  chooseFilter(*board, "女");
  waitForBoard(*board);
  // The check ignores the type, so any exception view showing would fail it.
  EXPECT_FALSE(board->exceptionView()->superview() && !board->exceptionView()->isHidden());
  EXPECT_EQ(board->dataSource().size(), 100u);
}

TEST_F(BoardScreenTest, AfterADamagedAnswerTheRetryAndAPullAskAgain) {
  // The connection drops half way through the answer.
  devserver::Answer damaged = devserver::Answer::json(listAnswer(Value::array({record("1", "")})));
  damaged.dropMidBody = true;
  // The same damaged answer is queued twice: once for the opening load and once for the retry
  // below.
  server->addOneTimeAnswer(kList, damaged);
  auto board = openBoard();
  // A cut-off body is shown as a failure, with the same view type as a server error.
  ASSERT_TRUE(exceptionShows(*board, 2));
  size_t lists = requests(kList);

  server->addOneTimeAnswer(kList, damaged);
  ASSERT_TRUE(ui::driving::tapOnScreen(board->exceptionView()->handleBtn()));
  tvltest::settle(*clock);
  waitForBoard(*board);
  // The retry sent exactly one list, and its answer was damaged again, so the failure view stays.
  EXPECT_EQ(requests(kList), lists + 1);
  EXPECT_TRUE(exceptionShows(*board, 2));

  // A finger pulling the page down refreshes the list under it.
  ui::driving::dragScrollView(board->myTableView(), ui::Point{0, 120});
  tvltest::settle(*clock);
  waitForBoard(*board);
  // The pull gets the normal answer, which clears the failure view and fills 100 rows.
  EXPECT_EQ(requests(kList), lists + 2);
  EXPECT_FALSE(exceptionShows(*board, 2));
  EXPECT_EQ(board->dataSource().size(), 100u);
}

TEST_F(BoardScreenTest, AFullPageLoadsTheNextAndAShortOneEndsTheList) {
  auto board = openBoard();
  const auto& manager = board->playListManager();
  EXPECT_FALSE(manager->noMoreData());
  // A full first page of 100 rows leaves more to fetch, so the next page is 2.
  EXPECT_EQ(manager->nextPageNumber(), 2);
  picture("check_in_board_rows");
  board->myTableView()->triggerFootRefresh();
  tvltest::settle(*clock);
  waitForBoard(*board);
  EXPECT_EQ(lastForm(kList).at("pn"), "2");
  // The second page adds 12 rows, 100 + 12 = 112, and row 100 is the first of the new page.
  ASSERT_EQ(board->dataSource().size(), 112u);
  EXPECT_EQ(board->dataSource()[100]["userID"], "30101");
  // 12 rows is fewer than the page size of 100, which ends the list and puts the footer into
  // NoMoreData.
  EXPECT_TRUE(manager->noMoreData());
  EXPECT_EQ(board->myTableView()->footer()->state(), kits::RefreshState::NoMoreData);
}

TEST_F(BoardScreenTest, CancellingAsksFirstThenChecksOutAndLeaves) {
  // An extra screen under the board, so home being on top at the end shows check-out pops to the
  // root rather than one level.
  auto between = std::make_shared<TVLBaseViewController>();
  navigation->pushViewController(between, false);
  auto board = openBoard();
  // The arrow stands 20 points after "我已签到", clear of its last character.
  board->wantToPlay()->layoutIfNeeded();
  // The gap runs from the title label's right edge to the arrow image's left edge, measured after
  // layout.
  EXPECT_DOUBLE_EQ(board->wantToPlay()->imageView()->frame().minX() -
                       board->wantToPlay()->titleLabel()->frame().maxX(),
                   20);
  ui::driving::tapView(board->wantToPlay());
  tvltest::settle(*clock);
  EXPECT_FALSE(board->maskerView()->isHidden());
  ui::Rect entry = board->unWantToPlay()->frame();
  // The check-out entry hangs from the title: same left edge, 1 point of overlap with its bottom,
  // 125 by 30.
  EXPECT_EQ(entry, ui::Rect(board->wantToPlay()->frame().minX(),
                            board->wantToPlay()->frame().maxY() - 1, 125, 30));
  picture("check_in_board_title_menu");

  // The masker closes the menu.
  ui::driving::tapView(board->maskerView());
  tvltest::settle(*clock);
  EXPECT_TRUE(board->maskerView()->isHidden());
  // Closing moves the entry back up to y 27 instead of hiding it.
  EXPECT_EQ(board->unWantToPlay()->frame().minY(), 27);

  ui::driving::tapView(board->wantToPlay());
  tvltest::settle(*clock);
  ui::driving::tapView(board->unWantToPlay());
  tvltest::settle(*clock);
  EXPECT_EQ(alertTitle(), "取消签到");
  EXPECT_EQ(alertMessage(), "更改后，你将从该榜单里消失");
  size_t states = requests(kState);
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  tvltest::settle(*clock);
  // "取消" sends no state request and leaves the board on top.
  EXPECT_EQ(requests(kState), states);
  EXPECT_EQ(top<TVLWantToPlayViewController>(), board);

  ui::driving::tapView(board->wantToPlay());
  tvltest::settle(*clock);
  ui::driving::tapView(board->unWantToPlay());
  tvltest::settle(*clock);
  ASSERT_TRUE(ui::driving::tapAlertButton("确认"));
  waitForBoard(*board);
  // "确认" sends state 2, adds a second notification after the opening check-in, and pops past the
  // extra screen to home.
  EXPECT_EQ(lastForm(kState).at("state"), "2");
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(BoardScreenTest, BackAndTitleOnlyCloseAnOpenDropDown) {
  auto board = openBoard();
  // Ends editing so the keyboard raised on opening is out of the way of the drop-down.
  window->endEditing(true);
  ui::driving::tapView(board->filterBtn()->button());
  tvltest::settle(*clock);
  ASSERT_TRUE(board->filterBtn()->isOpen());
  // A fresh drop-down has its first chip chosen.
  EXPECT_TRUE(chipChosen(*board->filterBtn(), ui::IndexPath::indexPathForItem(0, 0)));
  picture("check_in_board_filter_open");
  back(*board);
  // While the drop-down is open, back only closes it and the board stays on top.
  EXPECT_FALSE(board->filterBtn()->isOpen());
  EXPECT_EQ(top<TVLWantToPlayViewController>(), board);

  ui::driving::tapView(board->filterBtn()->button());
  tvltest::settle(*clock);
  board->titleSelected();
  tvltest::settle(*clock);
  // Selecting the title closes the drop-down and hides the masker as well.
  EXPECT_FALSE(board->filterBtn()->isOpen());
  EXPECT_TRUE(board->maskerView()->isHidden());

  back(*board);
  // With nothing open, back pops the board.
  EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(BoardScreenTest, AMoodLineIsPostedThenTheBoardChecksInAndReloads) {
  auto board = openBoard();
  const auto& bar = board->inputToolbarView();
  const auto& text = bar->textView()->internalTextView();

  // Empty: a toast, nothing sent.
  ui::driving::tapView(bar->sendButton());
  tvltest::settle(*clock);
  EXPECT_EQ(toastText(), "内容不能为空");
  // The empty check happens before any request, so the release count stays 0.
  EXPECT_EQ(requests(kRelease), 0u);

  // The return key breaks the line and sends nothing.
  ASSERT_TRUE(ui::driving::typeText(*text, "今晚有空"));
  ASSERT_TRUE(ui::driving::pressReturn(*text));
  ASSERT_TRUE(ui::driving::typeText(*text, "一起吃饭"));
  EXPECT_EQ(requests(kRelease), 0u);
  size_t states = requests(kState);
  size_t lists = requests(kList);
  ui::driving::tapView(bar->sendButton());
  waitForBoard(*board);
  // The sent content keeps the newline the return key put in.
  EXPECT_EQ(lastForm(kRelease),
            (Form{{"userID", detailtest::kOwnID}, {"content", "今晚有空\n一起吃饭"}}));
  EXPECT_EQ(toastText(), "发表成功");
  EXPECT_EQ(bar->textView()->text(), "");
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  // A successful post is followed by one check-in and one list reload, after the box is cleared
  // and the keyboard closes.
  EXPECT_EQ(requests(kState), states + 1);
  EXPECT_EQ(requests(kList), lists + 1);

  // A failed post gives the line back.
  server->addOneTimeAnswer(kRelease, devserver::Answer::json({{"code", 500}, {"msg", "发表失败"}}));
  ASSERT_TRUE(ui::driving::typeText(*text, "周末爬山"));
  ui::driving::tapView(bar->sendButton());
  waitForBoard(*board);
  EXPECT_EQ(alertMessage(), "发表失败");
  // The typed line stays in the box after the failure.
  EXPECT_EQ(bar->textView()->text(), "周末爬山");
  // The failed post sends no check-in, so the count is still the one after the first post.
  EXPECT_EQ(requests(kState), states + 1);
}

TEST_F(BoardScreenTest, RowsAndAvatarsOpenTheUsersPage) {
  auto board = openBoard();
  // Closes the keyboard first so the taps land on the row and the avatar.
  window->endEditing(true);
  tvltest::settle(*clock);
  ui::driving::tapRow(board->myTableView(), ui::IndexPath::indexPathForRow(1, 0));
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLOtherPersonalViewController>(), nullptr);
  // Row 1 opens user 30002 and row 0's avatar opens 30001, so rows keep the server's order.
  EXPECT_EQ(top<TVLOtherPersonalViewController>()->userID(), "30002");
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // Row 0's cell is fetched after popping back; a cell of another class or no cell fails the
  // assert.
  auto cell = std::dynamic_pointer_cast<TVLWantToPlayViewCell>(
      board->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0)));
  ASSERT_TRUE(cell);
  ui::driving::tapView(cell->avatarImageView);
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLOtherPersonalViewController>(), nullptr);
  EXPECT_EQ(top<TVLOtherPersonalViewController>()->userID(), "30001");
}

TEST_F(BoardScreenTest, RowHeightsFollowTheMoodLine) {
  // Three rows: a one-line mood, a three-line mood, and a third whose content is a number instead
  // of text.
  Value rows = Value::array({record("1", "想去看电影"), record("2", "第一行\n第二行\n第三行")});
  rows.push_back({{"userID", "3"}, {"content", 42}});
  server->addOneTimeAnswer(kList, devserver::Answer::json(listAnswer(rows)));
  auto board = openBoard();
  const auto& table = board->myTableView();
  auto height = [&](long row) {
    return *board->heightForRowAtIndexPath(table, ui::IndexPath::indexPathForRow(row, 0));
  };
  // A row with text is the cell's content height plus 80.
  EXPECT_EQ(height(0), TVLWantToPlayViewCell::heightForRowWithContent("想去看电影") + 80);
  EXPECT_EQ(height(1),
            TVLWantToPlayViewCell::heightForRowWithContent("第一行\n第二行\n第三行") + 80);
  EXPECT_GT(height(1), 130);
  // Non-text content gets a fixed height of 100.
  EXPECT_EQ(height(2), 100);
}

}  // namespace
