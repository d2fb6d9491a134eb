// The evaluation screen against the devserver: sections by "ifEval" and the partners'
// evaluations, the level sent (1 by default, the button chosen after), the 100-byte text (50
// ideographs), a return-only text, an empty text refused, a failed first load and pull-down, the
// text row growing with the keyboard kept, and the activity row before the record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/controls/button.h"
#include "tests/support/held_answers.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/applicants/applicants_screen_fixture.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluateStateCell.h"
#include "tvl_ios/invitation/evaluate/TVLEvaluteViewController.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"

namespace {

using base::Value;

// Keys for the record request and the evaluation send.
constexpr char kInit[] = "interface=Comment&api=EvaluationInit";
constexpr char kSend[] = "interface=Comment&api=InviteComment";

// Evaluation i gets evalID 61 + i and userID 20005 + i, cycles through four names and rates i % 3
// + 1, so levels run 1, 2, 3, 1; ifEval is passed through as given and decides whether the input
// section appears.
Value evaluationAnswer(const std::string& ifEval, int evaluations) {
  Value list = Value::array();
  const char* names[] = {"苏晴", "阿杰", "许诺", "林晓雨"};
  for (int i = 0; i < evaluations; ++i) {
    list.push_back({{"evalID", std::to_string(61 + i)},
                    {"userID", std::to_string(20005 + i)},
                    {"evalUserImg", ""},
                    {"evalUserName", names[i % 4]},
                    {"evalContent", "准时到场，聊得很开心，下次还约！"},
                    {"commentTime", "11-28 23:10"},
                    {"evalLevel", std::to_string(i % 3 + 1)}});
  }
  return {{"code", 200},
          {"msg", "成功"},
          {"data",
           {{"userName", "小林"},
            {"userID", "20000"},
            {"userImg", ""},
            {"age", "21"},
            {"sex", "0"},
            {"constellation", "白羊座"},
            {"activityName", "国家大剧院《茶馆》"},
            {"content", "有没有人一起去？我请客，聊得来的话之后常约~"},
            {"inviteTime", "2026-12-03 14:00"},
            {"payType", "我买单"},
            {"read", "30"},
            {"invited", "0"},
            {"comment", "0"},
            {"payCredit", "0"},
            {"job", "互联网"},
            {"duties", "产品经理"},
            {"inviteObject", "-1"},
            {"inviteNum", "1"},
            {"activityLink", ""},
            {"activityTime", "2026-12-03 19:30"},
            {"activityAddress", "北京市西城区西长安街2号"},
            {"userList", "苏晴、阿杰"},
            {"ifEval", ifEval},
            {"lat", "39.904"},
            {"lng", "116.389"},
            {"evalList", list}}}};
}

class EvaluationScreenTest : public applicantstest::ScreenTest {
 protected:
  // Pushes a screen for the invitation ID and waits for its first record, so tests start with the
  // table filled.
  std::shared_ptr<TVLEvaluteViewController> open(const std::string& id = "1000") {
    auto screen = std::make_shared<TVLEvaluteViewController>(id);
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    loaded(screen, 1);
    return screen;
  }
  // Waits until the server answered `count` record requests and the HUD is gone.
  void loaded(const std::shared_ptr<TVLEvaluteViewController>& screen, size_t count) {
    // Advances the manual clock on each poll so the HUD's fade can finish; the count is of
    // answered requests, so a held answer keeps this waiting.
    answered([&] {
      clock->advance(0.5);
      base::RunLoop::main().runPending();
      return server->answeredCount(kInit) >= count && !screen->chatHUD()->isShown();
    });
  }
  std::shared_ptr<ui::TableViewCell> cell(const std::shared_ptr<TVLEvaluteViewController>& screen,
                                          long section, long row) {
    auto table = screen->invitationDetailTableV();
    table->layoutIfNeeded();
    // Scrolls the row into view and lays out again, so the lookup also works for rows that start
    // off screen.
    table->scrollRectToVisible(table->rectForRowAtIndexPath({section, row}), false);
    table->layoutIfNeeded();
    return table->cellForRowAtIndexPath({section, row});
  }
  std::shared_ptr<TVLEvaluateCell> textRow(
      const std::shared_ptr<TVLEvaluteViewController>& screen) {
    // The text row is row 1 of the input section and the level row is row 0; inputSection is empty
    // once the record says evaluated, so these helpers are only used while it exists.
    return std::dynamic_pointer_cast<TVLEvaluateCell>(cell(screen, *screen->inputSection(), 1));
  }
  std::shared_ptr<TVLEvaluateStateCell> levelRow(
      const std::shared_ptr<TVLEvaluteViewController>& screen) {
    return std::dynamic_pointer_cast<TVLEvaluateStateCell>(
        cell(screen, *screen->inputSection(), 0));
  }
  void submit(const std::shared_ptr<TVLEvaluteViewController>& screen) {
    auto table = screen->invitationDetailTableV();
    long section = *screen->inputSection();
    table->scrollRectToVisible(table->rectForFooterInSection(section), false);
    table->layoutIfNeeded();
    auto footer = table->footerViewForSection(section);
    ASSERT_TRUE(footer);
    // The footer must hold exactly one subview, the submit button.
    ASSERT_EQ(footer->subviews().size(), 1u);
    auto button = std::dynamic_pointer_cast<ui::Button>(footer->subviews()[0]);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "发表评价");
    ui::driving::tapView(button);
    tvltest::settle(*clock);
  }
};

TEST_F(EvaluationScreenTest, EvaluationsFirstThenTheInputAndASubmitReloads) {
  server->setAnswer(kInit, devserver::Answer::json(evaluationAnswer("2", 3)));
  auto screen = open();
  auto form = server->requests(kInit).at(0).form;
  EXPECT_EQ(form.at("userID"), applicantstest::kLauncherID);
  EXPECT_EQ(form.at("inviteID"), "1000");
  auto table = screen->invitationDetailTableV();
  // A header section, three evaluations, and the input section's level and text rows.
  EXPECT_EQ(table->numberOfSections(), 3);
  EXPECT_EQ(table->numberOfRowsInSection(1), 3);
  EXPECT_EQ(table->numberOfRowsInSection(2), 2);
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "约会评价");
  picture("evaluation_before_submit");

  ASSERT_TRUE(ui::driving::beginEditing(*textRow(screen)->evaluteContent));
  ASSERT_TRUE(ui::driving::typeText(*textRow(screen)->evaluteContent, "很开心"));
  // Set before submitting so the reload after sending returns the record as evaluated, with four
  // evaluations.
  server->setAnswer(kInit, devserver::Answer::json(evaluationAnswer("1", 4)));
  table->scrollRectToVisible(table->rectForFooterInSection(2), false);
  table->footerViewForSection(2);
  tvltest::settle(*clock);
  picture("evaluation_typed_before_submit");
  submit(screen);
  answered([&] { return server->answeredCount(kSend) == 1; });
  auto sent = server->requests(kSend).at(0).form;
  EXPECT_EQ(sent.at("content"), "很开心");
  // No level was chosen, so the default 1 is sent.
  EXPECT_EQ(sent.at("evaluation"), "1");
  EXPECT_EQ(sent.at("inviteID"), "1000");
  // The send is followed by a second record load.
  loaded(screen, 2);
  EXPECT_EQ(screen->ifEval(), "1");
  // The input section is gone: only the header and evaluations remain.
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(table->numberOfRowsInSection(1), 4);
  EXPECT_FALSE(screen->inputSection());
  picture("evaluation_after_submit");
}

TEST_F(EvaluationScreenTest, TheChosenLevelIsSentAndAnEmptyTextIsRefused) {
  server->setAnswer(kInit, devserver::Answer::json(evaluationAnswer("2", 0)));
  auto screen = open();
  auto table = screen->invitationDetailTableV();
  EXPECT_EQ(table->numberOfSections(), 2);
  // With no evaluations, the input follows the header directly, in section 1.
  EXPECT_EQ(*screen->inputSection(), 1);
  // The level starts at 1 before any button is chosen.
  EXPECT_EQ(levelRow(screen)->state(), 1);

  submit(screen);  // nothing typed
  auto alert = ui::driving::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_FALSE(alert->title());
  EXPECT_EQ(alert->message(), "说点什么吧");
  EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"好的"});
  ui::driving::tapAlertButton("好的");
  // The refused text sends nothing.
  EXPECT_EQ(server->requestCount(kSend), 0u);

  ui::driving::tapView(levelRow(screen)->thirdBtn);
  tvltest::settle(*clock);
  // Choosing the third button sets the screen's level and the row's state to 3 together.
  EXPECT_EQ(screen->evaluateState(), 3);
  EXPECT_EQ(levelRow(screen)->state(), 3);
  EXPECT_EQ(levelRow(screen)->thirdBtn->tag(), 103);
  // A return-only text counts as a text.
  ASSERT_TRUE(ui::driving::beginEditing(*textRow(screen)->evaluteContent));
  ASSERT_TRUE(ui::driving::pressReturn(*textRow(screen)->evaluteContent));
  tvltest::settle(*clock);
  EXPECT_EQ(screen->evaluateContent(), "\n");
  EXPECT_FALSE(textRow(screen)->evaluteContent->isFirstResponder());  // the keyboard closed
  submit(screen);
  answered([&] { return server->answeredCount(kSend) == 1; });
  EXPECT_EQ(server->requests(kSend).at(0).form.at("evaluation"), "3");
  EXPECT_EQ(server->requests(kSend).at(0).form.at("content"), "\n");
  loaded(screen, 2);

  // The record still says "2", so the input section is back after the reload and a second
  // evaluation can be sent with level 1.
  ui::driving::tapView(levelRow(screen)->firstBtn);
  tvltest::settle(*clock);
  submit(screen);
  answered([&] { return server->answeredCount(kSend) == 2; });
  EXPECT_EQ(server->requests(kSend).at(1).form.at("evaluation"), "1");
}

TEST_F(EvaluationScreenTest, TheTextKeeps100BytesAndGrowsWithTheKeyboardKept) {
  server->setAnswer(kInit, devserver::Answer::json(evaluationAnswer("2", 1)));
  auto screen = open();
  auto text = textRow(screen)->evaluteContent;
  ASSERT_TRUE(ui::driving::beginEditing(*text));
  std::string fifty;
  // Fifty ideographs and a hundred Latin letters are both accepted while a fifty-first ideograph
  // is not, which fits a limit of 100 where an ideograph counts as two: 50 × 2 = 100.
  for (int i = 0; i < 50; ++i) fifty += "好";
  ASSERT_TRUE(ui::driving::typeText(*textRow(screen)->evaluteContent, fifty));
  EXPECT_EQ(screen->evaluateContent(), fifty);
  ui::IndexPath textPlace{*screen->inputSection(), 1};
  // The height the screen's data source gives for the text row, read after typing.
  double grown = *screen->heightForRowAtIndexPath(screen->invitationDetailTableV(), textPlace);
  EXPECT_GT(grown, 50);  // the row grew past one line
  EXPECT_GT(screen->orightHeigth(), 30);
  EXPECT_TRUE(textRow(screen)->evaluteContent->isFirstResponder());
  picture("evaluation_text_grown");

  ui::driving::typeText(*textRow(screen)->evaluteContent, "多");
  // The extra ideograph is refused whole, leaving the text unchanged, and a toast tells why.
  EXPECT_EQ(screen->evaluateContent(), fifty);
  EXPECT_EQ(kits::driving::lastShownToast()->text(), "最多只能输入50个字哦！");
  tvltest::settle(*clock);

  std::string latin(100, 'a');
  // Emptied before the Latin text so the earlier fifty ideographs do not count against it.
  textRow(screen)->evaluteContent->setText("");
  ASSERT_TRUE(ui::driving::typeText(*textRow(screen)->evaluteContent, latin));
  EXPECT_EQ(screen->evaluateContent(), latin);
}

TEST_F(EvaluationScreenTest, EvaluatedWithoutEvaluationsShowsOnlyTheHeader) {
  server->setAnswer(kInit, devserver::Answer::json(evaluationAnswer("1", 0)));
  auto screen = open();
  auto table = screen->invitationDetailTableV();
  EXPECT_EQ(table->numberOfSections(), 2);
  // The header row alone, an empty evaluation section and no footer, so no submit button.
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);
  EXPECT_EQ(table->numberOfRowsInSection(1), 0);
  EXPECT_FALSE(screen->viewForFooterInSection(table, 1));
  picture("evaluation_evaluated_alone");
}

TEST_F(EvaluationScreenTest, AFailedFirstLoadRetriesAndAFailedPullKeepsTheRecord) {
  // A held failing answer lets the test act while the first record is still pending.
  auto refused = devserver::Answer::json({{"code", 500}, {"msg", "服务器开小差了"}});
  refused.held = true;
  server->setAnswer(kInit, refused);
  auto screen = std::make_shared<TVLEvaluteViewController>("1000");
  navigation->pushViewController(screen, true);
  tvltest::settle(*clock);
  screen->gotoActivityH5();  // before the record: nothing
  EXPECT_EQ(navigation->topViewController(), screen);
  // Releases the first record request, which then fails.
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kInit, 1));
  loaded(screen, 1);
  ASSERT_TRUE(screen->exceptionView()->superview());
  // The failed first load shows the exception view with the type the test expects for failure, the
  // same as on the applicant screen.
  EXPECT_EQ(screen->exceptionView()->exceptionViewType(), 2u);

  server->setAnswer(kInit, devserver::Answer::json(evaluationAnswer("2", 2)));
  // The retry uses the good answer set just before.
  ui::driving::tapView(screen->exceptionView()->handleBtn());
  loaded(screen, 2);
  EXPECT_FALSE(screen->exceptionView()->superview());

  server->setAnswer(kInit, devserver::Answer::json({{"code", 500}, {"msg", "服务器开小差了"}}));
  // A failed pull-down, unlike a failed first load, keeps the two evaluations already shown and
  // shows no exception view.
  screen->invitationDetailTableV()->triggerHeaderRefresh();
  loaded(screen, 3);
  EXPECT_FALSE(screen->exceptionView()->superview());
  EXPECT_EQ(screen->evaluateListsInfoArray().size(), 2u);

  // Once a record has arrived, the activity row opens a web page.
  screen->gotoActivityH5();
  tvltest::settle(*clock);
  auto page = top<TVLBaseWebViewController>();
  ASSERT_TRUE(page);
}

}  // namespace
