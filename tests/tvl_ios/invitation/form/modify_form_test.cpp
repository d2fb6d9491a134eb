// The modify screen against the devserver: the loads in their order and what they fill in, the
// time (locked, or changed once with a reason), the credit added and its ranking, the
// guarantee, the checks of "完成" in their order, the save body and what follows it.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/date_format.h"
#include "platform/base/notification_center.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/form/form_fixture.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/invitation/form/TVLLaunchTimeCell.h"
#include "tvl_ios/invitation/form/TVLModifyInvitationVC.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace formtest {
namespace {

using base::Value;
using ModifyFormScreen = TVLModifyInvitationVC;

// Builds a complete invitation-init answer. update replaces whole keys of data, so
// invitation({{"payCredit", "1"}}) changes only payCredit. Most values are strings, but inviteNum
// is a number.
Value invitation(Value overrides = Value::object()) {
  Value data = {{"inviteNum", 3},
                {"payType", "0"},
                {"inviteObject", "2"},
                {"inviteTimeEditale", "0"},
                {"inviteTime", "2026-12-20 19:00"},
                {"content", "一起去外滩看夜景"},
                {"payCredit", "50"},
                {"setCredit", "10"}};
  data.update(overrides);
  return {{"code", 200}, {"msg", ""}, {"data", data}};
}

class ModifyFormTest : public FormTest {
 protected:
  // A plain controller is pushed first, so the screen is never the root and a later return to the
  // root leaves one controller. The wait lasts until the ranking has come back too, shown by a
  // non-empty rankNum, and the init manager is idle.
  std::shared_ptr<ModifyFormScreen> openScreen(Value answer = invitation()) {
    server->setAnswer(kUpdateInviteInit, devserver::Answer::json(answer));
    navigation->pushViewController(std::make_shared<TVLBaseViewController>(), false);
    auto screen = std::make_shared<ModifyFormScreen>();
    screen->setInvitationID("9001");
    screen->setActivityInfo(activityRecord());
    open(screen, kUpdateInviteInit);
    answered(
        [&] { return !screen->rankNum().empty() && !screen->updateInitManager()->isLoading(); });
    return screen;
  }
  // Every confirmed time shows the alert about changing the time only once. Tapping "确认" accepts
  // the change, and the ASSERTs end only this helper when the alert is missing.
  void pickTime(ModifyFormScreen& screen, const std::string& time) {
    screen.datePickerView()->datePicker()->setDate(
        *base::parseDate(time, "yyyy-MM-dd HH:mm", base::TimeZone::gmt()));
    screen.datePickerView()->confirmDatePickerView();
    tvltest::settle(*clock);
    ASSERT_NE(ui::driving::visibleAlertWithTag(kTVLModifyTimeAlertTag), nullptr);
    EXPECT_EQ(ui::driving::visibleAlert()->message(), "抱歉~时间只能修改一次\n是否确认修改");
    ASSERT_TRUE(ui::driving::tapAlertButton("确认"));
    tvltest::settle(*clock);
  }
  // Taps the switch of the ensure cell at the given path. Other rows appear or disappear as it
  // turns on or off.
  void toggle(ModifyFormScreen& screen, const ui::IndexPath& path) {
    auto row = cell<TVLapplyEnsureViewCell>(screen, path);
    ASSERT_NE(row, nullptr);
    ui::driving::tapView(row->applySwith());
    tvltest::settle(*clock);
  }
  // The add-credit path is dereferenced, so the add-credit row must already be shown, which means
  // its switch is on.
  void typeAdded(ModifyFormScreen& screen, const std::string& text) {
    auto row = cell<TVLModifyInvAddCreditViewCell>(screen, *screen.addCreditIndexPath());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(ui::driving::typeText(*row->addCreditTextField(), text));
    tvltest::settle(*clock);
  }
  void commit(ModifyFormScreen& screen) {
    screen.commitBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    tvltest::settle(*clock);
  }
  // Counts the answers that came before the press, then waits for a new one and for the manager to
  // go idle. It returns the form of the last save request.
  std::map<std::string, std::string> save(ModifyFormScreen& screen) {
    size_t before = server->answeredCount(kUpdateInvite);
    // No clock advance before the answer: the HUD's time starts when the answer arrives, which
    // may be at once.
    screen.commitBtn()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    answered([&] {
      return server->answeredCount(kUpdateInvite) > before &&
             !screen.updateInviteAPIManager()->isLoading();
    });
    return server->requests(kUpdateInvite).back().form;
  }
};

TEST_F(ModifyFormTest, LoadsDefaultsThenTheInvitationAndFindsEachChoiceByValue) {
  auto screen = openScreen();
  // One defaults request goes out before the invitation is read, and the invitation request
  // carries userID and inviteID.
  ASSERT_EQ(server->requestCount(kInviteInit), 1u);
  EXPECT_EQ(server->requests(kUpdateInviteInit)[0].form,
            (std::map<std::string, std::string>{{"userID", "12"}, {"inviteID", "9001"}}));
  // A three-person invitation: "1人" and "3人", the second marked.
  EXPECT_EQ(choices(*screen, ModifyFormScreen::countIndexPath()),
            std::pair(std::vector<std::string>{"1人", "3人"}, 1L));
  // inviteObject "2" marks "不限" at index 2, and payType "0" marks "我买单" at index 1.
  EXPECT_EQ(choices(*screen, ModifyFormScreen::sexIndexPath()),
            std::pair(std::vector<std::string>{"女生", "男生", "不限"}, 2L));
  EXPECT_EQ(choices(*screen, ModifyFormScreen::feeIndexPath()),
            std::pair(std::vector<std::string>{"AA制", "我买单"}, 1L));
  EXPECT_EQ(screen->illustrateString(), "一起去外滩看夜景");
  EXPECT_EQ(screen->timeString(), "2026-12-20 19:00");
  // inviteTimeEditale "0" leaves the time editable. setCredit "10" turns the guarantee on. With
  // nothing added, the total is payCredit 50, and the ranking is asked for that amount.
  EXPECT_TRUE(screen->inviteTimeEditale());
  EXPECT_TRUE(screen->isRequireApply());
  EXPECT_EQ(screen->totalCreditNum(), "50");
  EXPECT_EQ(server->requests(kRanking).back().form.at("payCredit"), "50");
  EXPECT_FALSE(kits::KeyboardManager::sharedManager().isEnabled());
  EXPECT_NE(base::dumpJson(kits::UsageStatistics::recordedEvents()).find("ModifyInvitaionPage"),
            std::string::npos);
  picture("modify_form");

  // "多人" from the picker: "1人" and "多人", the second marked, saved as 50.
  tapChoice(*screen, ModifyFormScreen::countIndexPath(), 1);
  screen->pickerView()->confirmPickerView();
  tvltest::settle(*clock);
  EXPECT_EQ(choices(*screen, ModifyFormScreen::countIndexPath()),
            std::pair(std::vector<std::string>{"1人", "多人"}, 1L));
  // The time is unchanged, so the save carries no EITReason. payCredit is the total and setCredit
  // is the guarantee.
  auto sent = save(*screen);
  EXPECT_EQ(sent.at("inviteNum"), "50");
  EXPECT_EQ(sent.at("payType"), "0");
  EXPECT_EQ(sent.at("inviteObject"), "2");
  EXPECT_EQ(sent.at("payCredit"), "50");
  EXPECT_EQ(sent.at("setCredit"), "10");
  EXPECT_EQ(sent.at("activityID"), "301");
  EXPECT_EQ(sent.at("inviteTime"), "2026-12-20 19:00");
  EXPECT_EQ(sent.count("EITReason"), 0u);
  EXPECT_FALSE(sent.at("lng").empty());
  EXPECT_FALSE(sent.at("lat").empty());
}

TEST_F(ModifyFormTest, ALockedTimeIgnoresTaps) {
  // inviteTimeEditale "1" locks the time: the label is drawn grey and tapping it does nothing.
  auto screen = openScreen(invitation({{"inviteTimeEditale", "1"}}));
  EXPECT_FALSE(screen->inviteTimeEditale());
  auto row = cell<TVLLaunchTimeCell>(*screen, ModifyFormScreen::timeIndexPath());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->timeLabel()->textColor(), rgbColor(174, 174, 174));
  row->timeTapped();
  tvltest::settle(*clock);
  // The date picker has not risen: its top stays at or below the view's bottom edge minus one
  // point.
  EXPECT_FALSE(screen->datePickerView()->frame().origin.y < screen->view()->bounds().height() - 1);
}

TEST_F(ModifyFormTest, TheSameTimeNeedsNoReasonAChangedOneDoes) {
  auto screen = openScreen();
  pickTime(*screen, "2026-12-20 19:00");
  // Picking the same time counts as no change, but the reason bar still takes focus.
  EXPECT_FALSE(screen->timeIsChanged());
  EXPECT_TRUE(screen->inputToolbarView()->textView()->internalTextView()->isFirstResponder());
  screen->view()->endEditing(true);
  // Sent without a reason; refused by the server, so the screen stays with its failure HUD.
  server->addOneTimeAnswer(kUpdateInvite,
                           devserver::Answer::json({{"code", 500}, {"msg", "已结束"}}));
  // The save goes out without EITReason. The server refuses it, the failure hint shows, and the
  // screen stays.
  EXPECT_EQ(save(*screen).count("EITReason"), 0u);
  EXPECT_EQ(hintText(), "邀约修改失败");
  EXPECT_EQ(navigation->viewControllers().back(), screen);

  // Picking another time sets the change flag and writes the tagged time label.
  pickTime(*screen, "2026-12-21 20:00");
  EXPECT_TRUE(screen->timeIsChanged());
  auto label = std::dynamic_pointer_cast<ui::Label>(
      screen->view()->viewWithTag(ModifyFormScreen::kTimeLabelTag));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "2026-12-21 20:00");
  screen->view()->endEditing(true);
  size_t saves = server->requestCount(kUpdateInvite);
  // Completing with a changed time and no reason shows the reason alert and sends nothing. After
  // OK the reason bar has focus, and an empty reason is refused with a toast.
  commit(*screen);
  auto alert = ui::driving::visibleAlertWithTag(kTVLModifyReasonAlertTag);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), "请输入邀约时间变更理由");
  ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
  tvltest::settle(*clock);
  auto bar = screen->inputToolbarView();
  EXPECT_TRUE(bar->textView()->internalTextView()->isFirstResponder());
  EXPECT_EQ(screen->inputButtonPressed(""), false);
  EXPECT_EQ(kits::driving::lastShownToast()->text(), "时间变更理由不能为空");
  EXPECT_EQ(server->requestCount(kUpdateInvite), saves);

  // A non-empty reason is accepted, and the save sends it as EITReason along with the new time.
  EXPECT_EQ(screen->inputButtonPressed("临时加班"), true);
  auto sent = save(*screen);
  EXPECT_EQ(sent.at("inviteTime"), "2026-12-21 20:00");
  EXPECT_EQ(sent.at("EITReason"), "临时加班");
}

TEST_F(ModifyFormTest, TotalOfAHugeSpentCreditStopsAtTheLargestNumber) {
  struct Case {
    const char* spent;
    const char* added;
    const char* total;
  } cases[] = {
      {"9223372036854775807", "30", "9223372036854775807"},
      {"99999999999999999999", "1", "9223372036854775807"},
      {"-9223372036854775808", "-1", "-9223372036854775808"},
  };
  // Spent plus added saturates at the int64 bounds. INT64_MAX + 30 stays INT64_MAX, a spent value
  // too large for int64 reads as INT64_MAX, and INT64_MIN + (-1) stays INT64_MIN. Each case is
  // popped before the next one opens.
  for (const Case& c : cases) {
    auto screen = openScreen(invitation({{"payCredit", c.spent}}));
    screen->setAddCreditNum(c.added);
    EXPECT_EQ(screen->totalCreditNum(), c.total) << c.spent << " + " << c.added;
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
}

TEST_F(ModifyFormTest, AddedCreditMakesTheTotalItsRankingAndTheSavedCredit) {
  auto screen = openScreen();
  // Switching on row 0 of section 3 reveals the add-credit row, which shows the current total of
  // 50 and the balance of 120.
  toggle(*screen, ui::IndexPath::indexPathForRow(0, 3));
  ASSERT_TRUE(screen->addCreditIndexPath().has_value());
  auto row = cell<TVLModifyInvAddCreditViewCell>(*screen, *screen->addCreditIndexPath());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->currentCredit()->text(), "当前的Tamblet总额：50");
  EXPECT_EQ(row->reastCreditLabel()->text(), "剩余Tamblet:120");
  // The addition is "0" until typed: the save wants at least one.
  commit(*screen);
  EXPECT_EQ(takeOKAlert(), "追加的Tamblet数最少为1");

  // Editing the field lifts the view by kAddCreditLift and shows the mask.
  ASSERT_TRUE(ui::driving::beginEditing(*row->addCreditTextField()));
  tvltest::settle(*clock);
  EXPECT_EQ(screen->view()->frame().origin.y, -ModifyFormScreen::kAddCreditLift);
  EXPECT_FALSE(screen->maskerView()->isHidden());
  // Typing "30" goes through "3" (a total of 53) to "30", so the total becomes 50 + 30 = 80.
  typeAdded(*screen, "30");
  EXPECT_EQ(screen->totalCreditNum(), "80");
  EXPECT_EQ(row->currentCredit()->text(), "当前的Tamblet总额：80");
  // The rankings for 53 and 80 may reach the server in either order; 80 is the one shown.
  answered([&] { return screen->rankNum() == "37" && !screen->rankApiManager()->isLoading(); });
  auto asked = server->requests(kRanking);
  EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& request) {
    return request.form.at("payCredit") == "80";
  }));
  // Hiding the keyboard puts the view back at 0 and hides the mask.
  screen->hiddenKeyBoard();
  tvltest::settle(*clock);
  EXPECT_EQ(screen->view()->frame().origin.y, 0);
  EXPECT_TRUE(screen->maskerView()->isHidden());
  picture("modify_form_adding_credit");

  // More than the balance: the recharge alert, whose button opens the credit screen.
  ASSERT_TRUE(ui::driving::beginEditing(*row->addCreditTextField()));
  // Appending "0" makes "300", which is more than the balance of 120, so completing shows the
  // recharge alert.
  typeAdded(*screen, "0");
  EXPECT_EQ(screen->addCreditNum(), "300");
  screen->hiddenKeyBoard();
  tvltest::settle(*clock);
  EXPECT_EQ(screen->view()->frame().origin.y, 0);
  commit(*screen);
  auto alert = ui::driving::visibleAlertWithTag(kTVLModifyRechargeAlertTag);
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Tamblet余额不足");
  ASSERT_TRUE(ui::driving::tapAlertButton("前往充值"));
  tvltest::settle(*clock);
  EXPECT_NE(std::dynamic_pointer_cast<TVLCreditManagerVC>(navigation->viewControllers().back()),
            nullptr);
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);

  // Deleting the last character brings the addition back to "30". The save then sends the total,
  // 80, as payCredit.
  ASSERT_TRUE(ui::driving::deleteBackward(*row->addCreditTextField()));
  screen->hiddenKeyBoard();
  tvltest::settle(*clock);
  EXPECT_EQ(screen->addCreditNum(), "30");
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
  EXPECT_EQ(save(*screen).at("payCredit"), "80");
}

TEST_F(ModifyFormTest, GuaranteeOffSavesZeroAndOnWithoutAnAmountIsRefused) {
  // With setCredit "0" the guarantee starts off. Turning it on shows the amount row, and
  // completing without an amount is refused.
  auto screen = openScreen(invitation({{"setCredit", "0"}}));
  EXPECT_FALSE(screen->isRequireApply());
  toggle(*screen, screen->guaranteeSwitchIndexPath());
  ASSERT_TRUE(screen->ensureIndexPath().has_value());
  commit(*screen);
  EXPECT_EQ(takeOKAlert(), "请输入担保Tamblet");

  auto ensure = cell<TVLEnsureValueViewCell>(*screen, *screen->ensureIndexPath());
  ASSERT_NE(ensure, nullptr);
  // Typing into the amount field lifts the view by kEnsureLift.
  ASSERT_TRUE(ui::driving::typeText(*ensure->ensureValueTextField(), "15"));
  tvltest::settle(*clock);
  EXPECT_EQ(screen->view()->frame().origin.y, -ModifyFormScreen::kEnsureLift);
  screen->hiddenKeyBoard();
  tvltest::settle(*clock);
  EXPECT_EQ(screen->ensureCreditNum(), "15");
  // Turning the guarantee back off sends setCredit "0" even though 15 was typed.
  toggle(*screen, screen->guaranteeSwitchIndexPath());
  EXPECT_EQ(save(*screen).at("setCredit"), "0");
}

// Saving before both loads succeeded would write the launch form's defaults over the
// invitation: the button loads what is missing instead.
TEST_F(ModifyFormTest, FailedLoadsBlockTheSaveUntilTheyAreLoadedAgain) {
  // This one-time failure makes only the first invitation load fail. The screen is opened by hand
  // because openScreen waits for a ranking that never comes.
  server->addOneTimeAnswer(kUpdateInviteInit,
                           devserver::Answer::json({{"code", 500}, {"msg", "邀约不存在"}}));
  navigation->pushViewController(std::make_shared<TVLBaseViewController>(), false);
  auto screen = std::make_shared<ModifyFormScreen>();
  screen->setInvitationID("9001");
  screen->setActivityInfo(activityRecord());
  open(screen, kUpdateInviteInit);
  answered([&] { return !screen->updateInitManager()->isLoading(); });
  EXPECT_FALSE(screen->isLoaded());
  // The form keeps its own first time, 18:00 five days ahead, until the invitation's comes.
  EXPECT_EQ(screen->timeString(), "2026-12-19 18:00");
  // With the loads incomplete, "完成" loads the invitation again instead of saving. inviteNum 3 then
  // comes from the invitation.
  commit(*screen);
  answered([&] { return server->answeredCount(kUpdateInviteInit) == 2 && screen->isLoaded(); });
  EXPECT_EQ(server->requestCount(kUpdateInvite), 0u);
  EXPECT_EQ(screen->inviteNum(), 3);
  // Once loaded, a save goes through, and exactly one save request is sent.
  save(*screen);
  EXPECT_EQ(server->requestCount(kUpdateInvite), 1u);
}

TEST_F(ModifyFormTest, ASaveTellsTheClientAndReturnsToTheRootAfterTheHud) {
  auto screen = openScreen();
  int posted = 0;
  // Counts posts of the launch-success notification.
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLLaunchInvitationSuccessNotification, nullptr,
      [&](const base::Notification&) { ++posted; });
  save(*screen);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(hintText(), "邀约修改成功");
  EXPECT_EQ(navigation->viewControllers().back(), screen);
  // After the success hint, the screen stays until three settle steps have passed. The stack then
  // goes back to its root alone.
  tvltest::settle(*clock, 3);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());

  // A refused save stays, with its failure HUD.
  auto again = openScreen();
  // setAnswer stays in force, so every save on the new screen is refused and the screen remains on
  // top.
  server->setAnswer(kUpdateInvite, devserver::Answer::json({{"code", 500}, {"msg", "已结束"}}));
  save(*again);
  EXPECT_EQ(navigation->viewControllers().back(), again);
}

}  // namespace
}  // namespace formtest
