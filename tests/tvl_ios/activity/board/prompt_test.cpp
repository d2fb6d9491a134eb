// The check-in prompt: the do-not-remind box and its stored value, the sign-in and activation
// gates, joining (which pushes the board) and leaving, and a failed request.
#include <memory>
#include <string>

#include "platform/ui/drawing/image.h"
#include "tests/tvl_ios/activity/board/board_fixture.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/activity/board/TVLWantPlayMsgViewController.h"

namespace {

using base::Value;
using boardtest::kList;
using boardtest::kState;

class PromptTest : public boardtest::BoardTest {
 protected:
  // Pushes the prompt animated and settles the clock, so it has fully appeared before the test
  // reads it.
  std::shared_ptr<TVLWantPlayMsgViewController> openPrompt() {
    auto prompt = std::make_shared<TVLWantPlayMsgViewController>();
    navigation->pushViewController(prompt, true);
    tvltest::settle(*clock);
    return prompt;
  }
  // The box's state is read from its normal-state image and compared with the two named images
  // below.
  static std::shared_ptr<ui::Image> boxImage(TVLWantPlayMsgViewController& prompt) {
    return prompt.selectShowTipBtn()->imageForState(ui::ControlStateNormal);
  }
  static std::shared_ptr<ui::Image> ticked() {
    return ui::Image::imageNamed("checkBox_selected.png");
  }
  static std::shared_ptr<ui::Image> unticked() {
    return ui::Image::imageNamed("checkBox_unselected.png");
  }
  // Taps and settles, so the box image and the stored value have both updated.
  void tap(const std::shared_ptr<ui::View>& view) {
    ui::driving::tapView(view);
    tvltest::settle(*clock);
  }
};

TEST_F(PromptTest, TheBoxStoresTheChoiceAndShowsTheStoredValueOnEveryAppearance) {
  // With the stored value cleared, the prompt's appearance stores "1", and an unticked box goes
  // with "1".
  TVLUserPassport::setIsRemindNextTime(nullptr);
  auto prompt = openPrompt();
  EXPECT_EQ(TVLUserPassport::isRemindNextTime(), "1");
  EXPECT_FALSE(prompt->checkBoxTicked());
  EXPECT_EQ(boxImage(*prompt), unticked());
  EXPECT_EQ(prompt->subtTitleLable()->text(), "开启后,您将出现在今日签到的榜单里\n至次日凌晨四点");
  picture("check_in_prompt");

  // Each tap flips both: ticked stores "0", unticked stores "1"; the third tap leaves the box
  // ticked for the reappearance check.
  tap(prompt->selectShowTipBtn());
  EXPECT_EQ(TVLUserPassport::isRemindNextTime(), "0");
  EXPECT_EQ(boxImage(*prompt), ticked());
  tap(prompt->selectShowTipBtn());
  EXPECT_EQ(TVLUserPassport::isRemindNextTime(), "1");
  EXPECT_EQ(boxImage(*prompt), unticked());
  tap(prompt->selectShowTipBtn());

  // Shown again (a screen over it went away): box, picture and stored value still agree.
  auto cover = std::make_shared<TVLBaseViewController>();
  // Pushing and popping a cover makes the same prompt appear again without being recreated.
  navigation->pushViewController(cover, false);
  tvltest::settle(*clock);
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  EXPECT_TRUE(prompt->checkBoxTicked());
  EXPECT_EQ(boxImage(*prompt), ticked());
  EXPECT_EQ(TVLUserPassport::isRemindNextTime(), "0");
  // The box ticked by a stored "0" still flips back to "1".
  tap(prompt->selectShowTipBtn());
  EXPECT_EQ(TVLUserPassport::isRemindNextTime(), "1");
}

TEST_F(PromptTest, GatesPresentRegistrationOrActivationAndSendNothing) {
  // Logged out, the open button presents registration inside a navigation controller.
  TVLUserPassport::logout();
  auto prompt = openPrompt();
  tap(prompt->openButton());
  auto presented =
      std::dynamic_pointer_cast<ui::NavigationController>(prompt->presentedViewController());
  ASSERT_TRUE(presented);
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterStepOneVC>(presented->viewControllers()[0]));
  prompt->dismissViewControllerAnimated(false);
  tvltest::settle(*clock);

  // With accountStatus 2 the close button presents activation instead.
  TVLUserPassport::storageUserInfo(
      {{"userID", detailtest::kOwnID}, {"userName", "阿青"}, {"accountStatus", 2}});
  tap(prompt->closeButton());
  EXPECT_TRUE(std::dynamic_pointer_cast<TVLRegisterActiveViewController>(
      prompt->presentedViewController()));
  // Neither gate sends a check-in.
  EXPECT_EQ(requests(kState), 0u);
}

TEST_F(PromptTest, JoiningPushesTheBoardWhichChecksInAgain) {
  auto prompt = openPrompt();
  tap(prompt->openButton());
  // Polls until the board is on top before reading it.
  answered([&] { return top<TVLWantToPlayViewController>() != nullptr; });
  auto board = top<TVLWantToPlayViewController>();
  waitForBoard(*board);
  auto states = server->requests(kState);
  // Two identical check-ins go out, the prompt's and then the board's on opening, giving two
  // notifications and one list.
  ASSERT_EQ(states.size(), 2u);
  for (const auto& sent : states) {
    EXPECT_EQ(sent.form, (boardtest::Form{{"userID", detailtest::kOwnID}, {"state", "1"}}));
  }
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(requests(kList), 1u);
  // The board's back goes past the prompt.
  ui::driving::tapView(board->backButton());
  tvltest::settle(*clock);
  EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(PromptTest, LeavingChecksOutAndReturnsToTheRoot) {
  // An extra screen under the prompt, so home being on top at the end shows leaving pops to the
  // root.
  navigation->pushViewController(std::make_shared<TVLBaseViewController>(), false);
  auto prompt = openPrompt();
  tap(prompt->closeButton());
  // Waits until the state request has finished before reading its form.
  answered([&] { return !prompt->playStateManager()->isLoading(); });
  EXPECT_EQ(lastForm(kState).at("state"), "2");
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(navigation->topViewController(), home);
}

TEST_F(PromptTest, AFailureShowsTheServersMessageOnceAndThePromptStays) {
  struct Case {
    Value msg;
    std::string alert;
  } cases[] = {
      {"今天的签到已结束", "今天的签到已结束"}, {"", "(no alert)"}, {nullptr, "(no alert)"}};
  auto prompt = openPrompt();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alert);
    server->addOneTimeAnswer(kState, devserver::Answer::json({{"code", 500}, {"msg", c.msg}}));
    tap(prompt->openButton());
    answered([&] { return !prompt->playStateManager()->isLoading(); });
    EXPECT_EQ(alertMessage(), c.alert);
    // Dismisses the alert if one shows, so the next case starts with none.
    if (ui::driving::visibleAlert()) {
      ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
    }
    tvltest::settle(*clock);
    EXPECT_EQ(ui::driving::visibleAlert(), nullptr);
    // The prompt stays on top after every failure.
    EXPECT_EQ(navigation->topViewController(), prompt);
  }
  // Failed requests add no notifications.
  EXPECT_EQ(notified, 0);
}

}  // namespace
