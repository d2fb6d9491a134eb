// The launch form against the devserver, driven as a person does: the defaults by sex (each row
// showing what will be sent), the count picker, the date picker's bounds, the theme row, the
// share targets and "下一步" with its checks and hand-over.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/fixtures.h"
#include "platform/base/date_format.h"
#include "platform/base/file_io.h"
#include "platform/base/value_readers.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/typing.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "tests/support/held_answers.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/form/form_fixture.h"
#include "tvl_ios/invitation/form/TVLInvitationFriendCell.h"
#include "tvl_ios/invitation/form/TVLLaunchInvitationViewController.h"
#include "tvl_ios/invitation/form/TVLLaunchTimeCell.h"
#include "tvl_ios/invitation/publish/TVLEditCreditViewController.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"

namespace formtest {
namespace {

using base::Value;
using Screen = TVLLaunchInvitationViewController;

class LaunchFormTest : public FormTest {
 protected:
  // Builds a new launch screen with the fixture's activity record and opens it with kInviteInit,
  // the defaults request whose answer and recorded form the tests below inspect.
  std::shared_ptr<Screen> openForm() {
    auto form = std::make_shared<Screen>();
    form->setActivityInfo(activityRecord());
    open(form, kInviteInit);
    return form;
  }
  // Sets the wheel straight to a time parsed in GMT as "yyyy-MM-dd HH:mm" and confirms, as a
  // person scrolling and pressing confirm would. The string must parse, because the optional is
  // dereferenced without a check.
  void pickTime(Screen& form, const std::string& time) {
    form.datePickerView()->datePicker()->setDate(
        *base::parseDate(time, "yyyy-MM-dd HH:mm", base::TimeZone::gmt()));
    form.datePickerView()->confirmDatePickerView();
    tvltest::settle(*clock);
  }
  // Presses "下一步" with a touch-up-inside event, then settles the clock so that any alert or push
  // it causes is in place before the caller checks.
  void pressNext(Screen& form) {
    form.nextButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    tvltest::settle(*clock);
  }
  // Returns the top of the navigation stack as the credit-editing step, or null when another
  // screen is on top. Callers use null to show that no hand-over happened.
  std::shared_ptr<TVLEditCreditViewController> pushedStep() {
    return std::dynamic_pointer_cast<TVLEditCreditViewController>(
        navigation->viewControllers().back());
  }
};

TEST_F(LaunchFormTest, AManGetsHisDefaultsAndEachRowShowsWhatWillBeSent) {
  auto form = openForm();
  // The fixture's signed-in user, whose ID goes out as userID "12", gets payType 1 and
  // inviteObject 1. choices returns a row's titles and its marked index, and each row marks the
  // entry whose value is the one that will be sent. Here that is the first entry in every row.
  EXPECT_EQ(form->payType(), 1);
  EXPECT_EQ(form->inviteObject(), 1);
  EXPECT_EQ(choices(*form, Screen::sexIndexPath()),
            std::pair(std::vector<std::string>{"女生", "男生", "不限"}, 0L));
  EXPECT_EQ(choices(*form, Screen::feeIndexPath()),
            std::pair(std::vector<std::string>{"AA制", "我买单"}, 0L));
  EXPECT_EQ(choices(*form, Screen::countIndexPath()),
            std::pair(std::vector<std::string>{"1人", "多人"}, 0L));
  EXPECT_EQ(form->needCreditNum(), "5");
  EXPECT_EQ(form->restCreditNum(), "120");
  EXPECT_EQ(form->shareUrl(), server->baseURL() + "/web/share/invite?");
  // While the form is shown, the shared keyboard manager is switched off.
  EXPECT_FALSE(kits::KeyboardManager::sharedManager().isEnabled());
  EXPECT_EQ(server->requests(kInviteInit)[0].form.at("userID"), "12");
  picture("launch_form");
}

TEST_F(LaunchFormTest, AWomansDefaultsAndAServerOrderThatPutsTheSentValueElsewhere) {
  // A second user gets other defaults: payType 0, inviteObject 0, a different order of sexes and a
  // need of "1".
  signIn("1");
  auto form = openForm();
  EXPECT_EQ(form->payType(), 0);
  EXPECT_EQ(form->inviteObject(), 0);
  EXPECT_EQ(choices(*form, Screen::sexIndexPath()),
            std::pair(std::vector<std::string>{"男生", "女生", "不限"}, 0L));
  EXPECT_EQ(form->needCreditNum(), "1");
  // The screen is popped so that the next open starts from a clean stack.
  navigation->popViewControllerAnimated(false);

  // With the sexes listed otherwise, the default (0, men) is not the first entry: the row marks
  // the entry that is sent, not the first one.
  server->setAnswer(
      kInviteInit,
      devserver::Answer::json(
          {{"code", 200},
           {"data",
            {{"payType",
              {{{"desc", "AA制"}, {"value", "1"}}, {{"desc", "我买单"}, {"value", "0"}}}},
             {"sex",
              {{{"desc", "男生"}, {"value", "0"}},
               {{"desc", "女生"}, {"value", "1"}},
               {{"desc", "不限"}, {"value", "2"}}}}}}}));
  // Traced against the answer above: inviteObject stays 0, and "男生" carries value "0" but is third
  // in the row, so index 2 is marked. payType 0 belongs to "我买单", so index 1 is marked. The answer
  // has no credit fields, so needCreditNum is empty.
  auto other = openForm();
  EXPECT_EQ(choices(*other, Screen::sexIndexPath()),
            std::pair(std::vector<std::string>{"女生", "不限", "男生"}, 2L));
  EXPECT_EQ(choices(*other, Screen::feeIndexPath()),
            std::pair(std::vector<std::string>{"AA制", "我买单"}, 1L));
  EXPECT_FALSE(other->needCreditNum().has_value());
}

TEST_F(LaunchFormTest, CountPickerStartsOnManyPeopleAndTheFirstChoiceRebuildsTheRow) {
  auto form = openForm();
  // Tapping "多人" opens the count picker with its wheel at index 0.
  tapChoice(*form, Screen::countIndexPath(), 1);
  EXPECT_TRUE(form->pickerView()->isShow());
  EXPECT_EQ(form->invNumIndex(), 0);
  // Confirming the wheel without moving it gives 50, and the second entry keeps the word "多人".
  form->pickerView()->confirmPickerView();
  tvltest::settle(*clock);
  EXPECT_EQ(form->inviteNum(), 50);
  EXPECT_EQ(choices(*form, Screen::countIndexPath()),
            std::pair(std::vector<std::string>{"1人", "多人"}, 1L));

  tapChoice(*form, Screen::countIndexPath(), 1);
  // Component 0 is spun to row 6. Confirming gives 7, and the second entry is rebuilt as "7人".
  ui::driving::spinPicker(form->pickerView()->pickerView(), 6, 0);
  form->pickerView()->confirmPickerView();
  tvltest::settle(*clock);
  EXPECT_EQ(form->inviteNum(), 7);
  EXPECT_EQ(choices(*form, Screen::countIndexPath()),
            std::pair(std::vector<std::string>{"1人", "7人"}, 1L));

  // Choosing "1人" sets the count to 1 without the picker, and the second entry goes back to "多人".
  tapChoice(*form, Screen::countIndexPath(), 0);
  EXPECT_EQ(form->inviteNum(), 1);
  EXPECT_EQ(choices(*form, Screen::countIndexPath()),
            std::pair(std::vector<std::string>{"1人", "多人"}, 0L));
}

TEST_F(LaunchFormTest, DatePickerStartsAtSixPmInThreeDaysAndNeverOffersThePast) {
  auto form = openForm();
  auto picker = form->datePickerView()->datePicker();
  // The minimum is kNow moved by 8 * 3600 seconds. The first date is 18:00 on a fixed day, and the
  // wheel moves in 15-minute steps.
  EXPECT_EQ(picker->minimumDate(), kNow + 8 * 3600);
  EXPECT_EQ(base::formatDate(picker->date(), "yyyy-MM-dd HH:mm", base::TimeZone::gmt()),
            "2026-12-17 18:00");
  EXPECT_EQ(picker->minuteInterval(), 15);

  auto row = cell<TVLLaunchTimeCell>(*form, Screen::timeIndexPath());
  ASSERT_NE(row, nullptr);
  // Before a choice, the row shows the same prompt that the Next check shows as an alert.
  EXPECT_EQ(row->timeLabel()->text(), "请选择约会时间");
  row->timeTapped();
  tvltest::settle(*clock);
  // The wheel is asked for a time one day before kNow.
  ui::driving::spinDatePicker(picker, kNow - 86400);
  form->datePickerView()->confirmDatePickerView();
  tvltest::settle(*clock);
  // A time before the local now is not offered: the wheel goes back to the minimum.
  EXPECT_EQ(form->timeString().size(), 16u);
  // The check allows one 15-minute step of slack below the minimum.
  EXPECT_GE(*base::parseDate(form->timeString(), "yyyy-MM-dd HH:mm", base::TimeZone::gmt()),
            kNow + 8 * 3600 - 15 * 60);
  EXPECT_EQ(row->timeLabel()->text(), form->timeString());
  // Once a time is chosen, the label shows it in the dark text color.
  EXPECT_EQ(row->timeLabel()->textColor(), rgbColor(43, 43, 54));
}

TEST_F(LaunchFormTest, NextNeedsATimeThenHandsEverythingOverWithThePosition) {
  auto form = openForm();
  // Pressing Next with no time gives an OK alert with the prompt, and the form stays on top.
  pressNext(*form);
  EXPECT_EQ(takeOKAlert(), "请选择约会时间");
  EXPECT_EQ(navigation->viewControllers().back(), form);

  pickTime(*form, "2026-12-20 19:00");
  // Row 2 of section 2 holds the share targets. Its first button sets sharePlat to 0.
  auto share = cell<TVLInvitationFriendCell>(*form, ui::IndexPath::indexPathForRow(2, 2));
  ASSERT_NE(share, nullptr);
  share->buttonAt(0)->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  EXPECT_EQ(form->sharePlat(), 0);
  pressNext(*form);
  auto step = pushedStep();
  ASSERT_NE(step, nullptr);
  // An empty theme goes on as an empty "content".
  Value expected = {{"userID", "12"},
                    {"content", ""},
                    {"payType", 1},
                    {"inviteObject", 1},
                    {"inviteNum", 1},
                    {"activityID", "301"},
                    {"inviteTime", "2026-12-20 19:00"}};
  // Every expected key has to match the handed value, and the key is named in any failure. lng and
  // lat depend on the position, so they are only checked to be non-empty.
  Value handed = step->dataSource();
  for (auto& [key, value] : expected.items()) EXPECT_EQ(handed[key], value) << key;
  EXPECT_FALSE(base::stringValue(handed, "lng").empty());
  EXPECT_FALSE(base::stringValue(handed, "lat").empty());
}

TEST_F(LaunchFormTest, ThemeIsKeptWithoutSixPerEmSpacesAndTheGrownRowKeepsTheKeyboard) {
  auto form = openForm();
  auto theme = cell<TVLLaunchThemeCell>(*form, Screen::themeIndexPath());
  ASSERT_NE(theme, nullptr);
  ASSERT_TRUE(ui::driving::beginEditing(*theme->contentTextView()));
  // U+2006 is typed inside the theme and then stripped from illustrateString. A single line keeps
  // the height at 34.
  ASSERT_TRUE(ui::driving::typeText(*theme->contentTextView(), "一起\u2006去"));
  EXPECT_EQ(form->illustrateString(), "一起去");
  EXPECT_EQ(form->orightHeigth(), 34);
  std::string longer;
  for (int i = 0; i < 60; ++i) longer += "看";
  // Sixty more characters make the row grow. The reloaded cell still holds the keyboard, and its
  // origHeight follows the screen's height.
  ASSERT_TRUE(ui::driving::typeText(*theme->contentTextView(), longer));
  tvltest::settle(*clock);
  EXPECT_GT(form->orightHeigth(), 34);
  auto reloaded = cell<TVLLaunchThemeCell>(*form, Screen::themeIndexPath());
  ASSERT_NE(reloaded, nullptr);
  EXPECT_TRUE(reloaded->contentTextView()->isFirstResponder());
  EXPECT_EQ(reloaded->origHeight(), form->orightHeigth());
  picture("launch_form_filled");
}

// Without the defaults the form would publish an invitation for sex -1 with no minimum: the
// button loads them again and stays.
TEST_F(LaunchFormTest, NextAfterFailedDefaultsLoadsThemAgainInsteadOfGoingOn) {
  // This one-time failure makes only the first defaults load fail. The form then has no defaults,
  // inviteObject is -1 and the sex row is empty.
  server->addOneTimeAnswer(kInviteInit, devserver::Answer::json({{"code", 500}, {"msg", "忙"}}));
  auto form = openForm();
  EXPECT_FALSE(form->hasDefaults());
  EXPECT_EQ(form->inviteObject(), -1);
  EXPECT_EQ(choices(*form, Screen::sexIndexPath()).first, std::vector<std::string>{});
  picture("launch_form_without_defaults");
  pickTime(*form, "2026-12-20 19:00");
  // The second load's answer is held, so that its HUD is still up after the press.
  std::optional<std::string> defaults =
      base::readFile(server->fixturesDir() + "/Base/InviteInit.json");
  ASSERT_TRUE(defaults);
  devserver::Answer late =
      devserver::Answer::text(devserver::fillServerAddress(*defaults, server->baseURL()),
                              "application/json; charset=utf-8");
  late.held = true;
  server->addOneTimeAnswer(kInviteInit, late);
  // The press starts a second load instead of a push. The form stays on top with a HUD.
  pressNext(*form);
  EXPECT_EQ(navigation->viewControllers().back(), form);
  EXPECT_NE(kits::driving::lastShownHUD(), nullptr);
  // The held answer is released once the second request has been asked for. The test then waits
  // until both loads are answered and the defaults are in.
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kInviteInit, 2));
  answered([&] { return server->answeredCount(kInviteInit) == 2 && form->hasDefaults(); });
  EXPECT_EQ(server->requestCount(kInviteInit), 2u);
  EXPECT_EQ(form->inviteObject(), 1);
  // With the defaults loaded (inviteObject 1), the same press now pushes the next step.
  pressNext(*form);
  EXPECT_NE(pushedStep(), nullptr);
}

TEST_F(LaunchFormTest, ActivityRowOpensItsPageAndTheStatisticsPageIsReported) {
  auto form = openForm();
  // Tapping the activity row pushes a web screen for the activity's page.
  ui::driving::tapRow(form->myTableView(), Screen::activityIndexPath());
  tvltest::settle(*clock);
  auto web =
      std::dynamic_pointer_cast<TVLBaseWebViewController>(navigation->viewControllers().back());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->loadUrlString(), "http://127.0.0.1:8600/web/activity/2001.html");
  // The recorded usage events are dumped as JSON and searched for the launch page's event name.
  std::string events = base::dumpJson(kits::UsageStatistics::recordedEvents());
  EXPECT_NE(events.find("PlayLaunchPage"), std::string::npos);
}

}  // namespace
}  // namespace formtest
