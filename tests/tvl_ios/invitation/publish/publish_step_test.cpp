// The final launch step, driven as a person does: the credit field and its live ranking, the
// checks in their order, the guarantee rows, who can see (with the address-book upload for an
// account activated without it), the publish body and what follows a publish.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/base/notification_center.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/address_book/address_book.h"
#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tests/support/held_answers.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/publish/publish_fixture.h"
#include "tvl_ios/account/shared/TVLPhoneList.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/invitation/publish/TVLChosePermissionVC.h"
#include "tvl_ios/invitation/publish/TVLLaunchOverViewController.h"
#include "tvl_ios/invitation/publish/TVLLaunchSwitchCells.h"
#include "tvl_ios/invitation/publish/TVLPermissionCells.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace pubtest {
namespace {

using ui::IndexPath;

class PublishStepTest : public PublishTest {
 protected:
  template <class Cell>
  std::shared_ptr<Cell> cell(TVLEditCreditViewController& step, long row, long section) {
    return std::dynamic_pointer_cast<Cell>(
        step.myTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, section)));
  }
  // Settling lets the edit's ranking request and any refusal alert be scheduled before the test
  // looks.
  void typeCredit(TVLEditCreditViewController& step, const std::string& text) {
    ASSERT_TRUE(ui::driving::typeText(*step.editCreditTextField(), text));
    tvltest::settle(*clock);
  }
  // Reads the latest ranking request, so it needs at least one to have been made.
  std::string lastRankedCredit() { return server->requests(kRanking).back().form.at("payCredit"); }
  // The message of the alert shown, which has no title and the one button "OK"; taps it away.
  std::string takeOKAlert() {
    auto alert = ui::driving::visibleAlert();
    // Returns a text instead of failing, so a missing alert shows up as a mismatch in the caller's
    // EXPECT_EQ.
    if (!alert) return "(no alert)";
    EXPECT_FALSE(alert->title().has_value());
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"OK"});
    std::string message = alert->message().value_or("");
    ui::driving::tapAlertButton("OK");
    tvltest::settle(*clock);
    return message;
  }
  void switchGuarantee(TVLEditCreditViewController& step) {
    // The guarantee switch is always row 0 of section 1.
    auto row = cell<TVLapplyEnsureViewCell>(step, 0, 1);
    ASSERT_NE(row, nullptr);
    ui::driving::tapView(row->applySwith());
    tvltest::settle(*clock);
  }
  void typeGuarantee(TVLEditCreditViewController& step, const std::string& text) {
    // The value row sits at row 1 of section 1 and exists only while the guarantee is switched on,
    // so it must be switched first.
    auto row = cell<TVLEnsureValueViewCell>(step, 1, 1);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(ui::driving::typeText(*row->ensureValueTextField(), text));
  }
  void pressNext(TVLEditCreditViewController& step) {
    // Scrolls the table back to the top before each press, so the button is tapped from the same
    // starting layout every time.
    step.myTableView()->setContentOffset(ui::Point(0, 0));
    ui::driving::tapView(step.commitBtn());
    tvltest::settle(*clock);
  }
  // Presses the button with a valid form and confirms; waits until the answer is handled (the
  // finished screen comes once the avatar for the share is in too).
  void publish(TVLEditCreditViewController& step, bool succeeds = true) {
    // Counts earlier answers so the wait below ends only on the answer to this press.
    size_t before = server->answeredCount(kRelease);
    pressNext(step);
    auto confirm = ui::driving::visibleAlertWithTag(kTVLConfirmPublishAlertTag);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(ui::driving::tapAlertButton("确认发布"));
    // Ends once the new answer has arrived and the manager is idle; a press expected to succeed
    // must also have pushed the finished screen last in the stack.
    answered([&] {
      return server->answeredCount(kRelease) > before &&
             !step.launchInvitApiManager()->isLoading() &&
             (!succeeds || std::dynamic_pointer_cast<TVLLaunchOverViewController>(
                               navigation->viewControllers().back()));
    });
    // A further settle lets what follows the answer, such as the share and the success HUD,
    // finish.
    tvltest::settle(*clock, 3);
  }
  std::map<std::string, std::string> lastPublished() {
    return server->requests(kRelease).back().form;
  }
  void openPermissionRow(TVLEditCreditViewController& step) {
    // Empty for a first invitation, which has no audience row.
    auto path = step.permissionIndexPath();
    ASSERT_TRUE(path.has_value());
    ui::driving::tapRow(step.myTableView(), *path);
    tvltest::settle(*clock);
  }
  template <class Screen>
  std::shared_ptr<Screen> top() {
    return std::dynamic_pointer_cast<Screen>(navigation->topViewController());
  }
  std::string permissionSummary(TVLEditCreditViewController& step) {
    // Dereferences the path, so it is only for steps that have an audience row.
    auto row = cell<TVLSetPermissionCell>(step, *step.permissionIndexPath());
    return row ? row->detailLabel()->text() : "(no row)";
  }
  template <class Cell>
  std::shared_ptr<Cell> cell(TVLEditCreditViewController& step, const IndexPath& path) {
    return cell<Cell>(step, path.row, path.section);
  }
};

TEST_F(PublishStepTest, OpensWithTheMinimumItsRankingAndEveryAudience) {
  // Opening asks the ranking once, for the minimum of 5, with the signed-in user 12; the default
  // answer ranks it 37.
  auto step = openStep();
  ASSERT_EQ(server->requestCount(kRanking), 1u);
  EXPECT_EQ(server->requests(kRanking)[0].form.at("userID"), "12");
  EXPECT_EQ(lastRankedCredit(), "5");
  EXPECT_EQ(step->creditNum(), "5");
  EXPECT_EQ(step->rankNum(), "37");
  auto rank = std::dynamic_pointer_cast<ui::Label>(step->view()->viewWithTag(kTVLRankNumLabelTag));
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->text(), "预计今日排名：37");
  // Without the guarantee on, section 1 has two rows: the guarantee switch and the audience row.
  EXPECT_EQ(step->myTableView()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(step->myTableView()->numberOfRowsInSection(1), 2);
  EXPECT_EQ(permissionSummary(*step), "全部");
  EXPECT_EQ(cell<TVLapplyEnsureViewCell>(*step, 0, 1)->titleLabel()->text(), "报名需担保");
  picture("publish_step");
}

TEST_F(PublishStepTest, CreditFieldRefusesZeroFirstAndAnythingButDigits) {
  auto step = openStep();
  auto field = step->editCreditTextField();
  // The "0" is refused before any request: the field is emptied and the ranking count stays at the
  // one from opening.
  typeCredit(*step, "0");
  EXPECT_EQ(takeOKAlert(), "请输入大于0个Tamblet");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(server->requestCount(kRanking), 1u);

  typeCredit(*step, "5");
  // A "0" after a digit is not leading, so "5" then "0" gives "50"; each accepted edit asks a
  // ranking, three in all with the opening one.
  typeCredit(*step, "0");
  EXPECT_EQ(field->text(), "50");
  EXPECT_EQ(step->creditNum(), "50");
  answered([&] { return server->answeredCount(kRanking) == 3; });
  // Both amounts were asked; two requests in flight at once may reach the server in any order.
  auto asked = server->requests(kRanking);
  std::set<std::string> credits;
  // Starts at 1 to skip the opening request for the minimum.
  for (size_t i = 1; i < asked.size(); ++i) credits.insert(asked[i].form.at("payCredit"));
  EXPECT_EQ(credits, (std::set<std::string>{"5", "50"}));

  // A zero put in front of the first digit is refused like a lone one.
  ASSERT_TRUE(ui::driving::selectRange(*field, {0, 0}));
  ASSERT_TRUE(ui::driving::typeText(*field, "0"));
  tvltest::settle(*clock);
  EXPECT_EQ(takeOKAlert(), "请输入大于0个Tamblet");
  EXPECT_EQ(field->text(), "50");

  // A paste that is not a number is refused quietly: it would be published as the credit.
  ASSERT_TRUE(ui::driving::selectRange(*field, {2, 0}));
  ASSERT_TRUE(ui::driving::pasteText(*field, "1.5元"));
  tvltest::settle(*clock);
  EXPECT_EQ(field->text(), "50");
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  EXPECT_EQ(step->creditNum(), "50");

  // Deleting every digit asks the ranking of the minimum; the button then wants an amount.
  ASSERT_TRUE(ui::driving::deleteBackward(*field, 2));
  tvltest::settle(*clock);
  EXPECT_EQ(step->creditNum(), "5");
  answered([&] { return server->answeredCount(kRanking) == 5; });
  EXPECT_EQ(lastRankedCredit(), "5");
  // The press checks the field's text, not creditNum, so an empty field is refused even though a
  // minimum stands behind it.
  pressNext(*step);
  EXPECT_EQ(takeOKAlert(), "请输入Tamblet");
}

// Each answer is for the amount it was asked with; one for an amount no longer asked is dropped.
TEST_F(PublishStepTest, ALateRankingForAnOlderAmountIsDropped) {
  auto step = openStep();
  // The held answer goes to the next ranking request and stays unsent until released; answers are
  // handed out in the order added.
  devserver::Answer late = devserver::Answer::json({{"code", 200}, {"data", {{"ranking", 99}}}});
  late.held = true;
  server->addOneTimeAnswer(kRanking, late);
  server->addOneTimeAnswer(kRanking,
                           devserver::Answer::json({{"code", 200}, {"data", {{"ranking", 12}}}}));
  // Typing "3" makes the second request, the one that gets the held 99.
  typeCredit(*step, "3");
  ASSERT_TRUE(server->waitForAnswers(kRanking, 1));
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return server->requestCount(kRanking) == 2; }));
  // Typing "0" makes the field "30"; the third request gets 12 at once, so two answers count
  // before the held one goes.
  typeCredit(*step, "0");
  answered([&] { return server->answeredCount(kRanking) == 2 && step->rankNum() == "12"; });
  // Releasing the held 99 delivers it after the answer for "30"; since it belongs to "3" it must
  // leave both the stored ranking and the label at 12.
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kRanking, 2));
  answered([&] { return server->answeredCount(kRanking) == 3; });
  answered([&] { return !step->rankApiManager()->isLoading(); });
  EXPECT_EQ(step->rankNum(), "12");
  auto rank = std::dynamic_pointer_cast<ui::Label>(step->view()->viewWithTag(kTVLRankNumLabelTag));
  EXPECT_EQ(rank->text(), "预计今日排名：12");
}

TEST_F(PublishStepTest, ARefusedRankingShowsItsMessageAndChangesNothing) {
  auto step = openStep();
  // The next ranking request is refused with a message; the answer for the opening stays the last
  // good one.
  server->addOneTimeAnswer(kRanking,
                           devserver::Answer::json({{"code", 500}, {"msg", "排名暂不可用"}}));
  typeCredit(*step, "8");
  answered(
      [&] { return server->answeredCount(kRanking) == 2 && !step->rankApiManager()->isLoading(); });
  EXPECT_EQ(takeOKAlert(), "排名暂不可用");
  // The earlier ranking of 37 stays and the typed amount is kept although its ranking failed.
  EXPECT_EQ(step->rankNum(), "37");
  EXPECT_EQ(step->creditNum(), "8");
}

TEST_F(PublishStepTest, ChecksRunInTheirOrderBeforeTheConfirmation) {
  struct Case {
    const char* name;
    const char* userID;
    const char* least;
    const char* credit;
    bool guarantee;
    // Each case passes the checks before its own and fails its own. "balance before minimum" sends
    // 130, under the minimum 150 and over the balance, so the recharge alert shows the balance
    // check runs first.
    const char* message;  // nullptr: the recharge alert
  } cases[] = {
      {"not signed in", "", "5", "200", true, "您还未登录"},
      {"no amount", "12", "5", "", true, "请输入Tamblet"},
      {"guarantee without a value", "12", "5", "200", true, "请输入担保Tamblet"},
      {"balance before minimum", "12", "150", "130", false, nullptr},
      {"above the balance", "12", "5", "121", false, nullptr},
      {"below the minimum", "12", "5", "3", false, "Tamblet金数最少为5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto step = makeStep();
    // The user id is blanked in the step's data source before it is shown, which is where the
    // sign-in check reads it.
    base::Value form = step->dataSource();
    form["userID"] = c.userID;
    step->setDataSource(form);
    step->setLeastCredit(c.least);
    navigation->pushViewController(step, true);
    tvltest::settle(*clock);
    typeCredit(*step, c.credit);
    // Switching the guarantee on without typing a value is what the third case needs.
    if (c.guarantee) switchGuarantee(*step);
    pressNext(*step);
    if (c.message) {
      EXPECT_EQ(takeOKAlert(), c.message);
    } else {
      auto recharge = ui::driving::visibleAlertWithTag(kTVLRechargeAlertTag);
      ASSERT_NE(recharge, nullptr);
      EXPECT_EQ(recharge->title().value_or(""), "Tamblet余额不足");
      EXPECT_EQ(recharge->message().value_or(""), "Tamblet余额不足，请前往充值");
      EXPECT_EQ(recharge->buttonTitles(), (std::vector<std::string>{"取消", "前往充值"}));
      // The recharge button pushes the credit manager screen, which is popped so the loop's
      // cleanup starts from the step.
      ASSERT_TRUE(ui::driving::tapAlertButton("前往充值"));
      tvltest::settle(*clock);
      EXPECT_NE(top<TVLCreditManagerVC>(), nullptr);
      navigation->popViewControllerAnimated(false);
      tvltest::settle(*clock);
    }
    // Whatever the check, a refusal sends no publish request.
    EXPECT_EQ(server->requestCount(kRelease), 0u);
    // Each case pops to the root so the next fresh step is pushed onto the same stack.
    navigation->popToRootViewControllerAnimated(false);
    tvltest::settle(*clock);
  }

  auto step = openStep();
  typeCredit(*step, "20");
  pressNext(*step);
  auto confirm = ui::driving::visibleAlertWithTag(kTVLConfirmPublishAlertTag);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title().value_or(""), "发布邀约");
  EXPECT_EQ(confirm->message().value_or(""), "发布成功后，所设置的信息不可修改");
  EXPECT_EQ(confirm->buttonTitles(), (std::vector<std::string>{"返回修改", "确认发布"}));
  // Going back to edit from the confirmation publishes nothing.
  ASSERT_TRUE(ui::driving::tapAlertButton("返回修改"));
  tvltest::settle(*clock);
  EXPECT_EQ(server->requestCount(kRelease), 0u);
}

TEST_F(PublishStepTest, GuaranteeRowComesAndGoesAndItsValueIsSentOnlyWhileOn) {
  auto step = openStep();
  auto table = step->myTableView();
  typeCredit(*step, "20");
  switchGuarantee(*step);
  EXPECT_TRUE(step->isRequireApply());
  // The value row is inserted at row 1, pushing the audience row down to row 2.
  EXPECT_EQ(table->numberOfRowsInSection(1), 3);
  EXPECT_NE(cell<TVLEnsureValueViewCell>(*step, 1, 1), nullptr);
  EXPECT_EQ(*step->permissionIndexPath(), IndexPath::indexPathForRow(2, 1));

  // A lone zero is cleared and counts as none (the check's alert shows over the row's).
  typeGuarantee(*step, "0");
  // Typing "0" leaves the row's own alert up; the press then stacks the check's alert above it, so
  // the check's message is taken first.
  pressNext(*step);
  EXPECT_EQ(takeOKAlert(), "请输入担保Tamblet");
  EXPECT_EQ(takeOKAlert(), "请输入大于0个担保Tamblet");
  // The refused zero is reported as "0", so the check treats it as no value.
  EXPECT_EQ(step->ensureCreditNum(), "0");

  typeGuarantee(*step, "15");
  // Ending editing makes the row report "15".
  step->view()->endEditing(true);
  EXPECT_EQ(step->ensureCreditNum(), "15");
  step->myTableView()->setContentOffset(ui::Point(0, 0));
  picture("publish_step_guarantee_on");

  switchGuarantee(*step);
  EXPECT_EQ(table->numberOfRowsInSection(1), 2);
  // Switching off keeps the typed value but publishing sends "0" for it.
  EXPECT_EQ(step->ensureCreditNum(), "15");
  publish(*step);
  EXPECT_EQ(lastPublished().at("setCredit"), "0");

  // Back on the step, switching on again shows the kept value and sends it.
  navigation->popToViewController(step, false);
  tvltest::settle(*clock);
  // The stored 15 reappears in the re-created value row and is sent while the guarantee is on.
  switchGuarantee(*step);
  EXPECT_EQ(cell<TVLEnsureValueViewCell>(*step, 1, 1)->ensureValueTextField()->text(), "15");
  publish(*step);
  EXPECT_EQ(lastPublished().at("setCredit"), "15");
}

TEST_F(PublishStepTest, ExplanationsOpenUnderTheirTitles) {
  auto step = openStep();
  auto table = step->myTableView();
  // The section 1 header height with its explanation closed, used as the baseline below.
  double closed = table->rectForHeaderInSection(1).height();
  auto header =
      std::dynamic_pointer_cast<TVLEditCreditSectionTwoHeaderView>(table->headerViewForSection(1));
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->totalMsgLabel()->isHidden());
  ui::driving::tapView(header->infoButton());
  tvltest::settle(*clock);
  EXPECT_TRUE(step->isShowOneMsg());
  // Opening the header's explanation makes the table give the header more height.
  EXPECT_GT(table->rectForHeaderInSection(1).height(), closed);
  auto footer =
      std::dynamic_pointer_cast<TVLEditCreditSectionTwoHeaderView>(table->footerViewForSection(1));
  ASSERT_NE(footer, nullptr);
  ui::driving::tapView(footer->infoButton());
  tvltest::settle(*clock);
  EXPECT_TRUE(step->isShowTwoMsg());
  switchGuarantee(*step);
  picture("publish_step_explanations_open");
  // Fetched again after the switch changes section 1; the open explanation must still show on the
  // header returned now.
  header =
      std::dynamic_pointer_cast<TVLEditCreditSectionTwoHeaderView>(table->headerViewForSection(1));
  EXPECT_FALSE(header->totalMsgLabel()->isHidden());
}

TEST_F(PublishStepTest, AFirstInvitationHasNoAudienceRowAndSendsEveryAudience) {
  // A first invitation leaves only the guarantee switch in section 1, and the value row is its
  // second row.
  auto step = openStep(/*isFirstInvite=*/true);
  EXPECT_EQ(step->myTableView()->numberOfRowsInSection(1), 1);
  EXPECT_FALSE(step->permissionIndexPath().has_value());
  switchGuarantee(*step);
  EXPECT_EQ(step->myTableView()->numberOfRowsInSection(1), 2);
  typeGuarantee(*step, "10");
  typeCredit(*step, "30");
  publish(*step);
  auto body = lastPublished();
  // Without the chooser every audience is sent as 2.
  EXPECT_EQ(body.at("friends"), "2");
  EXPECT_EQ(body.at("circles"), "2");
  EXPECT_EQ(body.at("strangers"), "2");
  EXPECT_EQ(body.at("setCredit"), "10");
}

TEST_F(PublishStepTest, ChooserKeepsOneAudienceAndHandsItsStatesBack) {
  auto step = openStep();
  openPermissionRow(*step);
  auto chooser = top<TVLChosePermissionVC>();
  ASSERT_NE(chooser, nullptr);
  auto table = chooser->myTableView();
  // The chooser's rows are read afresh each time, so checks see the cell currently shown.
  auto row = [&](long index) {
    return std::dynamic_pointer_cast<TVLChosePermissionCell>(
        table->cellForRowAtIndexPath(IndexPath::indexPathForRow(index, 0)));
  };
  EXPECT_EQ(row(0)->titleLabel()->text(), "好友");
  EXPECT_EQ(row(0)->detailLabel()->text(), "您的全部好友共有36人");
  EXPECT_EQ(row(1)->detailLabel()->text(), "您好友的好友共418人");
  EXPECT_EQ(row(2)->titleLabel()->text(), "陌生人");
  EXPECT_EQ(row(2)->detailLabel()->text(), "和您兴趣相投，但没有社交关系的人");
  // In the chooser a checked audience reads state 1; all three start checked.
  EXPECT_EQ(row(0)->state(), 1u);
  picture("publish_chooser");

  // Unchecking friends and circles leaves strangers as the only checked one; row 1 then reads 2
  // and the chooser reports willCheck.
  ui::driving::tapView(row(0)->checkBtn());
  ui::driving::tapView(row(1)->checkBtn());
  tvltest::settle(*clock);
  EXPECT_EQ(row(1)->state(), 2u);
  EXPECT_TRUE(chooser->willCheck());
  // Unchecking the last checked audience is refused, and the row keeps state 1.
  ui::driving::tapView(row(2)->checkBtn());
  tvltest::settle(*clock);
  auto refused = ui::driving::visibleAlert();
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->message().value_or(""), "至少勾选一项可见权限");
  EXPECT_EQ(refused->buttonTitles(), std::vector<std::string>{"我知道了"});
  ui::driving::tapAlertButton("我知道了");
  tvltest::settle(*clock);
  EXPECT_EQ(row(2)->state(), 1u);
  // A hidden audience comes back without a check.
  ui::driving::tapView(row(1)->checkBtn());
  tvltest::settle(*clock);
  EXPECT_EQ(row(1)->state(), 1u);
  picture("publish_chooser_friends_hidden");

  // The step records the chooser's states the other way round: friends, left unchecked, come back
  // as 1 and circles, checked again, as 2.
  chooser->backAction();
  tvltest::settle(*clock);
  EXPECT_EQ(step->friednsState(), 1);
  EXPECT_EQ(step->circlesState(), 2);
  EXPECT_EQ(permissionSummary(*step), "圈子、陌生人");

  // Back again without a tap: the states come back unchanged.
  openPermissionRow(*step);
  top<TVLChosePermissionVC>()->backAction();
  tvltest::settle(*clock);
  EXPECT_EQ(step->friednsState(), 1);
  EXPECT_EQ(permissionSummary(*step), "圈子、陌生人");

  // The body sends the states recorded on the step: 1 for friends and 2 for the others.
  typeCredit(*step, "30");
  publish(*step);
  auto body = lastPublished();
  EXPECT_EQ(body.at("friends"), "1");
  EXPECT_EQ(body.at("circles"), "2");
  EXPECT_EQ(body.at("strangers"), "2");
}

class AddressBookStepTest : public PublishStepTest {
 protected:
  void SetUp() override {
    PublishStepTest::SetUp();
    // The account is set up so that opening the audience row first uploads the address book.
    signIn(1);
  }
  // The device's address book, as a vCard file, and the answer to the permission prompt.
  void book(const std::string& vcards, const char* promptAnswer = "allow") {
    std::string path = tvltest::home() + "/publish_book.vcf";
    // Writes the vCards to a file in the test home and points the address book at it.
    std::ofstream(path) << vcards;
    base::Settings::shared().set("address_book.file", path);
    base::Settings::shared().set("address_book.prompt_answer", promptAnswer);
    // Asking answers later, on the main loop; an allowed book answers at once.
    kits::testing::setAddressBookAuthorizationStatus(
        std::string(promptAnswer) == "allow"
            ? kits::AddressBookAuthorizationStatus::kAuthorized
            : kits::AddressBookAuthorizationStatus::kNotDetermined);
  }
  // Waits until the step has handled the `count`th upload answer.
  void uploaded(TVLEditCreditViewController& step, size_t count) {
    // Waits for exactly `count` upload answers and for the upload manager to be idle, so the step
    // has handled the answer.
    answered([&] {
      return server->answeredCount(kPhoneBook) == count &&
             !step.activeForAddressBookManager()->isLoading();
    });
  }
  static std::string card(const std::string& name, const std::string& tel) {
    // One vCard 3.0 entry with a full name and one phone number, with CRLF line ends.
    return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nTEL:" + tel + "\r\nEND:VCARD\r\n";
  }
};

TEST_F(AddressBookStepTest, UploadsTheBookWithTheSharedBuilderThenOpensTheChooser) {
  // The second name carries a quote, parentheses and commas, characters that mark entries in the
  // phone list.
  book(card("韩梅梅", "13800138000") + card("李雷'),(1,1,'x", "13912345678"));
  auto step = openStep();
  openPermissionRow(*step);
  uploaded(*step, 1);
  ASSERT_EQ(server->requestCount(kPhoneBook), 1u);
  auto form = server->requests(kPhoneBook)[0].form;
  EXPECT_EQ(form.at("userID"), "12");
  // The list sent must equal the shared builder's output for the same user id and book.
  EXPECT_EQ(form.at("phoneList"), TVLPhoneListFromBook("12", TVLUserPassport::getBook()));
  // The hostile name keeps its entry to itself.
  EXPECT_EQ(form.at("phoneList"), "(12,13800138000,'韩梅梅'),(12,13912345678,'李雷11x')");
  EXPECT_EQ(hintText(), "导入通讯录成功");
  EXPECT_NE(top<TVLChosePermissionVC>(), nullptr);
  // The answer named nobody, so the session stays as it was.
  EXPECT_EQ(TVLUserPassport::getUserID(), "12");
  EXPECT_EQ(TVLUserPassport::getImPwd(), "pw12");

  // An answer with the user's record becomes the session (the messaging password in the
  // keychain).
  navigation->popToViewController(step, false);
  tvltest::settle(*clock);
  // This answer carries the user's record, which replaces the session's account status and
  // messaging password.
  server->addOneTimeAnswer(kPhoneBook,
                           devserver::Answer::json({{"code", 200},
                                                    {"data",
                                                     {{"userID", "12"},
                                                      {"userName", "小林"},
                                                      {"imName", "im12"},
                                                      {"imPwd", "pw12-new"},
                                                      {"accountStatus", 3},
                                                      {"inviterList", base::Value::array()}}}}));
  openPermissionRow(*step);
  uploaded(*step, 2);
  EXPECT_EQ(TVLUserPassport::getUserAccountStatus(), 3);
  EXPECT_EQ(TVLUserPassport::getImPwd(), "pw12-new");
  EXPECT_NE(top<TVLChosePermissionVC>(), nullptr);
}

TEST_F(AddressBookStepTest, AnEmptyBookARefusalAndAFailedUpload) {
  // An empty book fails the import with a hint, uploads nothing and leaves the step on top.
  book("");
  auto step = openStep();
  openPermissionRow(*step);
  EXPECT_EQ(hintText(), "导入通讯录失败");
  EXPECT_EQ(top<TVLEditCreditViewController>(), step);
  EXPECT_EQ(server->requestCount(kPhoneBook), 0u);
  // A later tap asks again.
  book(card("韩梅梅", "13800138000"));
  // The next upload is refused: the failure hint shows, but the chooser still opens and the
  // session keeps user 12.
  server->addOneTimeAnswer(kPhoneBook,
                           devserver::Answer::json({{"code", 500}, {"msg", "服务器繁忙"}}));
  openPermissionRow(*step);
  uploaded(*step, 1);
  EXPECT_EQ(hintText(), "导入通讯录失败");
  EXPECT_NE(top<TVLChosePermissionVC>(), nullptr);
  EXPECT_EQ(TVLUserPassport::getUserID(), "12");
  navigation->popToViewController(step, false);
  tvltest::settle(*clock);

  book(card("韩梅梅", "13800138000"), "deny");
  // A handler for the settings scheme lets the open succeed, and clearing earlier requests makes
  // the last entry the one made here.
  ui::Application::sharedApplication().registerURLHandler("app-settings",
                                                          [](const std::string&) { return true; });
  ui::Application::sharedApplication().clearURLRequests();
  openPermissionRow(*step);
  // The denied alert comes after the prompt answers on the main loop, so the test waits for it.
  answered(
      [] { return ui::driving::visibleAlertWithTag(kTVLAddressBookDeniedAlertTag) != nullptr; });
  auto denied = ui::driving::visibleAlertWithTag(kTVLAddressBookDeniedAlertTag);
  ASSERT_NE(denied, nullptr);
  EXPECT_EQ(denied->title().value_or(""), "您没有访问通讯录的权限");
  EXPECT_EQ(denied->message().value_or(""), "请到设置里打开本应用的权限设置");
  EXPECT_EQ(denied->buttonTitles(), (std::vector<std::string>{"取消", "确定"}));
  ASSERT_TRUE(ui::driving::tapAlertButton("确定"));
  tvltest::settle(*clock);
  const auto& opened = ui::Application::sharedApplication().urlRequests();
  ASSERT_FALSE(opened.empty());
  EXPECT_TRUE(opened.back().open);
  EXPECT_EQ(opened.back().url, "app-settings:");
  EXPECT_EQ(top<TVLEditCreditViewController>(), step);
  // The denial uploads nothing; the count stays at the one failed upload.
  EXPECT_EQ(server->requestCount(kPhoneBook), 1u);
  ui::Application::sharedApplication().unregisterURLHandler("app-settings");
}

TEST_F(PublishStepTest, PublishSendsTheFourteenFieldsThenAnnouncesSharesAndFinishes) {
  auto step = openStep();
  typeCredit(*step, "30");
  switchGuarantee(*step);
  typeGuarantee(*step, "8");

  std::vector<std::string> order;
  // The success notification must come while the step is still on top and before any share post is
  // made.
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLLaunchInvitationSuccessNotification, nullptr, [&](const base::Notification&) {
        order.push_back("notification");
        EXPECT_TRUE(posts().empty());
        EXPECT_EQ(top<TVLEditCreditViewController>(), step);
      });
  size_t postsBefore = posts().size();
  pressNext(*step);
  ASSERT_TRUE(ui::driving::tapAlertButton("确认发布"));
  // Read before the loop runs again: the answer may already be waiting to replace the HUD.
  auto hud = kits::driving::lastShownHUD();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->labelText(), "");
  answered([&] {
    return std::dynamic_pointer_cast<TVLLaunchOverViewController>(
               navigation->viewControllers().back()) != nullptr;
  });
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
  // Once the finished screen is pushed, the latest HUD shown carries the success text.
  auto success = kits::driving::lastShownHUD();
  ASSERT_NE(success, nullptr);
  EXPECT_EQ(success->labelText(), "邀约成功");

  auto body = lastPublished();
  // The body holds exactly these fourteen fields and no others; map equality fails on any extra or
  // missing key.
  std::map<std::string, std::string> expected = {{"userID", "12"},
                                                 {"content", "一起看外滩的夜景"},
                                                 {"payType", "1"},
                                                 {"inviteObject", "0"},
                                                 {"inviteNum", "1"},
                                                 {"activityID", "301"},
                                                 {"inviteTime", "2026-12-20 19:00"},
                                                 {"lng", "121.490317"},
                                                 {"lat", "31.241701"},
                                                 {"payCredit", "30"},
                                                 {"setCredit", "8"},
                                                 {"friends", "2"},
                                                 {"circles", "2"},
                                                 {"strangers", "2"}};
  EXPECT_EQ(body, expected);

  EXPECT_EQ(order, std::vector<std::string>{"notification"});
  ASSERT_EQ(posts().size(), postsBefore + 1);
  const kits::SharePost& post = posts().back();
  // One post goes out, to "wxtimeline", the platform TVLSharePlatforms gives for index 3.
  EXPECT_EQ(post.platforms, std::vector<std::string>{"wxtimeline"});
  auto shares = TVLSocialShareManager::defaultTVLSocialShareManager();
  EXPECT_EQ(shares->shareText(), "我邀请你去外滩夜游！");
  EXPECT_EQ(shares->shareTitle(), "2026-12-20 19:00\n上海市黄浦区中山东一路");
  EXPECT_EQ(post.platformData.title, "我邀请你去外滩夜游！");
  // The share link is built from a base URL, the user id and the new invitation id, as
  // TVLInvitationShareLink does.
  EXPECT_EQ(post.platformData.url, "http://share.example.com/invite?userID =12&inviteID=88231");
  EXPECT_NE(post.image, nullptr);
  auto over = top<TVLLaunchOverViewController>();
  EXPECT_EQ(over->creditNum(), "30");
  EXPECT_EQ(over->inviteID(), "88231");
  // The step stays under the finished screen, three screens deep, so the share outcome can still
  // reach its view.
  EXPECT_EQ(navigation->viewControllers().size(), 3u);

  // The platform answers: a toast in the step's view by the code.
  std::string url = kits::testing::shareReturnURL(5052);
  ASSERT_FALSE(url.empty());
  ASSERT_TRUE(kits::ShareKit::shared().handleOpenURL(url));
  tvltest::settle(*clock, 0.2);
  // The outcome text shows as a toast on the step's view, not on the finished screen on top.
  auto toast = kits::ToastView::toastForView(*step->view());
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), "分享取消");
}

TEST_F(PublishStepTest, NoShareTargetSharesNothingAndFinishesOnce) {
  // Share platform 4 maps to no platform, so the publish shares nothing.
  auto step = openStep(false, /*sharePlat=*/4);
  typeCredit(*step, "30");
  size_t postsBefore = posts().size();
  publish(*step);
  EXPECT_EQ(posts().size(), postsBefore);
  EXPECT_EQ(kits::ToastView::toastForView(*step->view()), nullptr);
  long finished = 0;
  // Counts finished screens in the whole stack, so a second push would be caught.
  for (const auto& screen : navigation->viewControllers()) {
    if (std::dynamic_pointer_cast<TVLLaunchOverViewController>(screen)) ++finished;
  }
  EXPECT_EQ(finished, 1);
}

TEST_F(PublishStepTest, AnAnswerWithoutAnIdSharesNothingAndOffersNoDetail) {
  auto step = openStep();
  typeCredit(*step, "30");
  publish(*step);
  ASSERT_EQ(top<TVLLaunchOverViewController>()->inviteID(), "88231");
  size_t postsBefore = posts().size();

  navigation->popToViewController(step, false);
  tvltest::settle(*clock);
  // The second publish gets a "data" object without an id.
  server->addOneTimeAnswer(kRelease, devserver::Answer::json({{"code", 200}, {"data", {}}}));
  publish(*step);
  auto over = top<TVLLaunchOverViewController>();
  ASSERT_NE(over, nullptr);
  // The finished screen gets an empty id, hides its detail button, and no share post is made.
  EXPECT_EQ(over->inviteID(), "");
  EXPECT_TRUE(over->detailButton()->isHidden());
  EXPECT_EQ(posts().size(), postsBefore);
}

TEST_F(PublishStepTest, ARefusedPublishKeepsEveryInput) {
  auto step = openStep();
  typeCredit(*step, "30");
  server->addOneTimeAnswer(kRelease,
                           devserver::Answer::json({{"code", 500}, {"msg", "邀约时间已过"}}));
  // The wait expects no finished screen; the refusal's alert stays up for takeOKAlert.
  publish(*step, /*succeeds=*/false);
  EXPECT_EQ(takeOKAlert(), "邀约时间已过");
  EXPECT_EQ(top<TVLEditCreditViewController>(), step);
  EXPECT_EQ(step->editCreditTextField()->text(), "30");
  // A missing HUD counts as hidden.
  EXPECT_EQ(step->chatHUD() ? step->chatHUD()->isShown() : false, false);
  // Publishing again uses the server's default answer and succeeds from the kept input.
  publish(*step);
  EXPECT_NE(top<TVLLaunchOverViewController>(), nullptr);
}

}  // namespace
}  // namespace pubtest
