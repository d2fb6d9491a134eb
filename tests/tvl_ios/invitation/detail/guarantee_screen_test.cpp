// The guarantee sign-up screen: the ranking per accepted edit with late answers dropped, refused
// edits, the minimum and balance checks, and the sign-up with its notification and chat.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/base/notification_center.h"
#include "platform/driving/ui/typing.h"
#include "tests/support/held_answers.h"
#include "tests/support/settle.h"
#include "tests/tvl_ios/invitation/detail/detail_screen_fixture.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/invitation/detail/TVLInvitationGuaranteeSignUpVC.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/session/TVLAppNotifications.h"

namespace {

// Drives the guarantee sign-up screen through the fixture's navigation, clock and fake server, and
// checks the two requests the screen sends: a ranking for each amount the field accepts, and a
// join once the sign-up is confirmed. open() seeds the balance, pushes a screen built with an
// invite ID and a minimum, and waits for the first ranking, so each test starts from a settled
// screen. rankedAmounts() reads back every ranking form the server saw, and signUp() taps the
// right navigation button. The tests then edit the field with the driving helpers and compare
// labels, toasts, alerts and requests.
constexpr char kRanking[] = "interface=Invite&api=RegRanking";
constexpr char kJoin[] = "interface=Invite&api=JoinInvite";

class GuaranteeSignUpTest : public detailtest::DetailScreenTest {
 protected:
  // The balance is set before the screen is built so that the balance label reads it. "1000" is
  // the invite ID that the join form later carries, and "20" is the minimum the field starts with.
  // Waiting on the ranking manager means each test begins with the first ranking, for "20",
  // already answered.
  std::shared_ptr<TVLInvitationGuaranteeSignUpVC> open(const std::string& balance = "50") {
    TVLUserPassport::setCreditNum(balance);
    auto screen = std::make_shared<TVLInvitationGuaranteeSignUpVC>("1000", "20");
    screen->setInvitationDetailInfoDict({{TVLInvitationDetailReformerKeyUserName, "小林"},
                                         {TVLInvitationDetailReformerKeyImID, "20000"}});
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    finished(screen->rankingAPIManager());
    return screen;
  }
  // The amounts ranked so far, sorted: requests sent together may arrive in any order.
  std::vector<std::string> rankedAmounts() const {
    // Each ranking request contributes its own setCredit value, so an amount sent twice appears
    // twice.
    std::vector<std::string> amounts;
    for (const auto& request : server->requests(kRanking))
      amounts.push_back(request.form.at("setCredit"));
    std::sort(amounts.begin(), amounts.end());
    return amounts;
  }
  void signUp(const std::shared_ptr<TVLInvitationGuaranteeSignUpVC>& screen) {
    // Settling afterwards puts the toast, the confirmation alert or a pushed screen in place
    // before the caller checks it.
    ui::driving::tapView(screen->superNavBarView()->rightButton());
    tvltest::settle(*clock);
  }
};

TEST_F(GuaranteeSignUpTest, OpensWithTheMinimumAndRanksEveryAcceptedEdit) {
  auto screen = open();
  EXPECT_EQ(screen->creditValuesTextF->text(), "20");
  EXPECT_EQ(screen->guaranteeTipLab->text(), "请至少支付Tamblet: 20");
  EXPECT_EQ(screen->surplusCreditLab->text(), "50");
  EXPECT_EQ(screen->guranteeRank->text(), "排名：3");
  EXPECT_EQ(rankedAmounts(), std::vector<std::string>{"20"});
  picture("invitation_guarantee_signup");

  // Traced edits: "5" after "20" makes "205". The backspace gives "20" again. selectRange {1, 0}
  // puts the caret after the "2", and "1" makes "210". With the opening "20" that is four
  // rankings, sorted as strings.
  auto& field = *screen->creditValuesTextF;
  ASSERT_TRUE(ui::driving::typeText(field, "5"));
  ASSERT_TRUE(ui::driving::deleteBackward(field));
  ASSERT_TRUE(ui::driving::selectRange(field, {1, 0}));
  ASSERT_TRUE(ui::driving::typeText(field, "1"));
  finished(screen->rankingAPIManager());
  EXPECT_EQ(rankedAmounts(), (std::vector<std::string>{"20", "20", "205", "210"}));
  EXPECT_EQ(screen->modifyingCredit(), "210");

  // A pasted text that is not a number never reaches the field or the server.
  ASSERT_TRUE(ui::driving::selectRange(field, {3, 0}));
  ui::driving::pasteText(field, "0&userID=1");
  ASSERT_TRUE(ui::driving::typeText(field, " "));
  EXPECT_EQ(field.text(), "210");
  // Still four, so neither the paste nor the space triggered a ranking.
  EXPECT_EQ(rankedAmounts().size(), 4u);

  // A leading zero is refused with the alert: deleting the first digit of 105.
  ASSERT_TRUE(ui::driving::selectRange(field, {0, 3}));
  ASSERT_TRUE(ui::driving::typeText(field, "105"));
  // Selecting the "1" and deleting it would leave "05", which the screen refuses, so both the text
  // and modifyingCredit stay at 105.
  ASSERT_TRUE(ui::driving::selectRange(field, {0, 1}));
  ASSERT_TRUE(ui::driving::deleteBackward(field));
  tvltest::settle(*clock);
  EXPECT_EQ(alertMessage(), "请输入大于0个Tamblet");
  EXPECT_EQ(field.text(), "105");
  EXPECT_EQ(screen->modifyingCredit(), "105");
  ASSERT_TRUE(ui::driving::tapAlertButton("OK"));
  tvltest::settle(*clock);

  // Emptied: ranked as "0", and too little to sign up.
  ASSERT_TRUE(ui::driving::selectRange(field, {0, 3}));
  ASSERT_TRUE(ui::driving::deleteBackward(field));
  finished(screen->rankingAPIManager());
  // Sorted as strings, "0" comes before "105", "20" and the rest, so front() is the emptied
  // field's ranking.
  EXPECT_EQ(rankedAmounts().front(), "0");
  signUp(screen);
  EXPECT_EQ(toastText(), "支付的Tamblet个数不够");
  // The minimum check stops the sign-up before any join request is sent.
  EXPECT_EQ(server->requestCount(kJoin), 0u);
}

TEST_F(GuaranteeSignUpTest, ALateRankingForAnOlderAmountIsDropped) {
  auto screen = open();
  // The server keeps a held answer until it is released, so the request for "205" stays open while
  // a newer request is answered.
  auto late = devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"ranking", "9"}}}});
  late.held = true;
  server->addOneTimeAnswer(kRanking, late);
  auto& field = *screen->creditValuesTextF;
  ASSERT_TRUE(ui::driving::typeText(field, "5"));  // "205": answered last with 9
  // The one-time answers go in arrival order: let this request arrive first.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return server->requestCount(kRanking) >= 2; }));
  server->addOneTimeAnswer(
      kRanking,
      devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"ranking", "1"}}}}));
  ASSERT_TRUE(ui::driving::typeText(field, "0"));  // "2050": answered at once with 1
  // A rank of 1 shows that the newer answer was applied while the older one is still held.
  answered([&] {
    return server->answeredCount(kRanking) >= 2 && screen->guranteeRank->text() == "排名：1";
  });
  // The held 9 is released and answered, yet the rank still reads 1, because the screen ignores an
  // answer for an amount that is no longer in the field.
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kRanking, 2));
  answered([&] { return server->answeredCount(kRanking) >= 3; });
  finished(screen->rankingAPIManager());
  EXPECT_EQ(screen->guranteeRank->text(), "排名：1");

  // A failed ranking keeps the line and shows the server's message.
  server->addOneTimeAnswer(kRanking,
                           devserver::Answer::json({{"code", 500}, {"msg", "活动已结束"}}));
  // Deleting turns "2050" back into "205", and that request gets the 500 answer.
  ASSERT_TRUE(ui::driving::deleteBackward(field));
  finished(screen->rankingAPIManager());
  EXPECT_EQ(toastText(), "活动已结束");
  EXPECT_EQ(screen->guranteeRank->text(), "排名：1");
}

TEST_F(GuaranteeSignUpTest, ChecksTheBalanceConfirmsAndSignsUpWithTheAmount) {
  signInToMessaging();
  int signedUp = 0;
  // The observer captures signedUp by reference, so it is removed at the end of the test before
  // that local goes out of scope.
  auto observer = base::NotificationCenter::defaultCenter().addObserverForName(
      KTVLGuaranteeSignupNotification, nullptr, [&](const base::Notification&) { ++signedUp; });
  auto screen = open(/*balance=*/"30");
  auto& field = *screen->creditValuesTextF;
  // Replacing the minimum "20" with "31" puts the amount one above the balance of 30.
  ASSERT_TRUE(ui::driving::selectRange(field, {0, 2}));
  ASSERT_TRUE(ui::driving::typeText(field, "31"));
  signUp(screen);
  // Over the balance, the screen shows a toast and no confirmation alert.
  EXPECT_EQ(toastText(), "Tamblet个数不足");
  EXPECT_EQ(ui::driving::visibleAlert(), nullptr);

  ASSERT_TRUE(ui::driving::deleteBackward(field));
  ASSERT_TRUE(ui::driving::typeText(field, "0"));  // "30": the whole balance
  signUp(screen);
  EXPECT_EQ(alertTitle(), "报名");
  // Closing the confirmation sends nothing.
  ASSERT_TRUE(ui::driving::tapAlertButton("关闭"));
  tvltest::settle(*clock);
  EXPECT_EQ(server->requestCount(kJoin), 0u);

  // A failed join shows the server's message, posts no notification and leaves the screen on top.
  server->addOneTimeAnswer(kJoin, devserver::Answer::json({{"code", 500}, {"msg", "报名已满"}}));
  signUp(screen);
  ASSERT_TRUE(ui::driving::tapAlertButton("确认报名"));
  finished(screen->joinInviteAPIManager());
  EXPECT_EQ(toastText(), "报名已满");
  EXPECT_EQ(signedUp, 0);
  EXPECT_EQ(navigation->topViewController(), screen);

  signUp(screen);
  ASSERT_TRUE(ui::driving::tapAlertButton("确认报名"));
  finished(screen->joinInviteAPIManager());
  // The join form carries the signed-in user, the invite ID the screen was built with and the
  // amount in the field.
  EXPECT_EQ(server->requests(kJoin).back().form,
            (std::map<std::string, std::string>{
                {"userID", detailtest::kOwnID}, {"inviteID", "1000"}, {"setCredit", "30"}}));
  EXPECT_EQ(signedUp, 1);
  EXPECT_EQ(hintText(), "已经报名了小林的邀约，可以开始聊天啦~");
  // The conversation is opened with the ImID given in the screen's info dictionary.
  auto chat = top<TVLChatViewController>();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->conversation().peerId, "20000");
  // The guarantee screen stays beneath the conversation.
  auto stack = navigation->viewControllers();
  EXPECT_EQ(stack.at(stack.size() - 2), screen);
  base::NotificationCenter::defaultCenter().removeObserver(observer.get());
}

TEST_F(GuaranteeSignUpTest, RechargeOpensTheCreditScreenAndCancelGoesBack) {
  auto screen = open();
  // The recharge button pushes the credit screen. Popping it returns here, and the left navigation
  // button then leaves this screen for the fixture's home.
  ui::driving::tapView(screen->rechargeBtn);
  tvltest::settle(*clock);
  ASSERT_NE(top<TVLCreditManagerVC>(), nullptr);
  navigation->popViewControllerAnimated(false);
  tvltest::settle(*clock);
  ui::driving::tapView(screen->superNavBarView()->leftButton());
  tvltest::settle(*clock);
  EXPECT_EQ(navigation->topViewController(), home);
}

}  // namespace
