// The recharge screen: the ways to pay by whether WeChat opens, the charge request's parameters
// (the price in exact fen), each payment outcome arriving through the return URL, a second tap
// while paying, a refused charge, and the charge kept out of the log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/lists.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/kits/payment/payment_client.h"
#include "platform/ui/controls/button.h"
#include "tests/support/held_answers.h"
#include "tests/tvl_ios/credit/credit_fixture.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/credit/TVLCreditRechargeVC.h"
#include "tvl_ios/credit/TVLCreditRechargeView.h"
#include "tvl_ios/network/services/TVLComUtil.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace credittest {
namespace {

// Builds the dictionary the balance screen hands to the recharge screen; amount and coin can be
// replaced so tests can feed numbers, odd strings or null as the price, while subject and body
// stay fixed.
base::Value chargeData(const base::Value& amount = "6", const base::Value& coin = "60") {
  return {{"amount", amount},
          {"coin", coin},
          {"subject", "购买Tamblet"},
          {"body", "支付6元购买60个Tamblet"}};
}

class CreditRechargeTest : public CreditScreenTest {
 protected:
  // As the balance screen opens it, with the tab bar hidden.
  std::shared_ptr<TVLCreditRechargeVC> open(const base::Value& data = chargeData()) {
    auto screen = std::make_shared<TVLCreditRechargeVC>(data);
    screen->setHidesBottomBarWhenPushed(true);
    return push(screen);
  }
  static std::shared_ptr<ui::Button> payButton(TVLCreditRechargeVC& screen) {
    // Layout runs first so the table's subviews are in place, then the button is found by its
    // title; null when no such button exists.
    screen.view()->layoutIfNeeded();
    for (const auto& view : descendantViews(*screen.creditListTableV())) {
      auto button = std::dynamic_pointer_cast<ui::Button>(view);
      if (button && button->titleForState(ui::ControlStateNormal) == "确认支付") return button;
    }
    return nullptr;
  }
  static std::shared_ptr<TVLCreditPayChannelCell> channelRow(TVLCreditRechargeVC& screen,
                                                             long section) {
    // Each channel is row 0 of its own section; section 0 holds the amount.
    return std::dynamic_pointer_cast<TVLCreditPayChannelCell>(
        screen.creditListTableV()->cellForRowAtIndexPath(
            ui::IndexPath::indexPathForRow(0, section)));
  }
  static std::vector<std::string> checkedChannels(TVLCreditRechargeVC& screen) {
    std::vector<std::string> checked;
    // Starts at section 1 to skip the amount and collects each channel row that shows a checkmark,
    // so a single entry means a single chosen channel.
    for (long section = 1; section < screen.creditListTableV()->numberOfSections(); ++section) {
      auto cell = channelRow(screen, section);
      if (cell && cell->accessoryType() == ui::TableViewCellAccessoryType::Checkmark) {
        checked.push_back(cell->channelNameLab->text());
      }
    }
    return checked;
  }
  // Taps "确认支付" and waits until the charge request is answered.
  void payAndWaitForCharge(TVLCreditRechargeVC& screen) {
    // Counting answers before the tap lets the wait tell this charge's answer from earlier ones on
    // the same server.
    size_t before = server->answeredCount(kChargeAuth);
    ASSERT_NE(payButton(screen), nullptr);
    ui::driving::tapView(payButton(screen));
    ASSERT_TRUE(server->waitForAnswers(kChargeAuth, before + 1));
    // The server sending its answer and the screen taking it in are separate steps, so the
    // screen's manager is awaited as well.
    answered([&] { return !screen.chargeAuthAPIManager()->isLoading(); });
  }
  // The paying application opens this one again with `result`.
  void returnWith(const std::string& result) {
    std::string url = kits::testing::paymentReturnURL(result);
    // An empty URL means the payment client has nothing pending, as after a refused charge.
    ASSERT_FALSE(url.empty());
    EXPECT_TRUE(ui::Application::sharedApplication().openIncomingURL(url));
    // Runs queued main-loop work so the screen reacts to the URL before the caller checks the HUD.
    base::RunLoop::main().runPending();
  }
  // The result HUD hides after 2.5 s, then fades out.
  void waitOutHUD() {
    // Three seconds pass the 2.5 s display; the extra second covers the fade.
    tvltest::settle(*clock, 3);
    tvltest::settle(*clock, 1);
  }
  static std::string hudText() {
    auto hud = kits::driving::lastShownHUD();
    return hud ? hud->labelText() : "";
  }
};

TEST_F(CreditRechargeTest, WithoutWeChatOnlyAlipayIsOfferedAndTheButtonFollowsIt) {
  auto screen = open();
  EXPECT_FALSE(screen->hasWeChat());
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "Tamblet充值");
  auto table = screen->creditListTableV();
  // Without WeChat the table holds the amount section and one channel section.
  ASSERT_EQ(table->numberOfSections(), 2);
  EXPECT_EQ(channelRow(*screen, 1)->channelNameLab->text(), "支付宝支付");
  EXPECT_EQ(checkedChannels(*screen), std::vector<std::string>{"支付宝支付"});
  EXPECT_EQ(screen->heightForFooterInSection(table, 0), 45);
  EXPECT_EQ(screen->heightForFooterInSection(table, 1), 67);
  auto amount = std::dynamic_pointer_cast<TVLCreditRechargeAmountCell>(
      table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->creditNumLab->text(), "购买Tamblet 60");
  EXPECT_EQ(amount->moneyNumLab->text(), "支付金额: 6元");
  EXPECT_TRUE(amount->moneyNumLab->hasAttributedText());
  ASSERT_NE(payButton(*screen), nullptr);
  writePNG("credit_recharge_alipay.png");
}

TEST_F(CreditRechargeTest, WithWeChatTheChoiceIsSentAndANewScreenStartsWithAlipay) {
  installWeChat();
  auto screen = open();
  EXPECT_TRUE(screen->hasWeChat());
  auto table = screen->creditListTableV();
  ASSERT_EQ(table->numberOfSections(), 3);
  EXPECT_EQ(channelRow(*screen, 2)->channelNameLab->text(), "微信支付");
  // With a third section the Alipay footer shrinks to 10, and the 67-point footer moves to the
  // last section.
  EXPECT_EQ(screen->heightForFooterInSection(table, 1), 10);
  EXPECT_EQ(screen->heightForFooterInSection(table, 2), 67);

  // The amount row and the selected channel change nothing.
  screen->didSelectRowAtIndexPath(table, ui::IndexPath::indexPathForRow(0, 0));
  screen->didSelectRowAtIndexPath(table, ui::IndexPath::indexPathForRow(0, 1));
  EXPECT_EQ(screen->channel(), "alipay");
  ui::driving::tapRow(table, ui::IndexPath::indexPathForRow(0, 2));
  tvltest::settle(*clock);
  EXPECT_EQ(screen->channel(), "wx");
  EXPECT_EQ(checkedChannels(*screen), std::vector<std::string>{"微信支付"});
  writePNG("credit_recharge_wechat.png");

  // The refusal ends the flow right after the request, so only the channel that was sent matters
  // here.
  server->addOneTimeAnswer(kChargeAuth, devserver::Answer::json({{"code", 500}, {"msg", "稍后"}}));
  payAndWaitForCharge(*screen);
  EXPECT_EQ(server->requests(kChargeAuth).at(0).form.at("channel"), "wx");

  screen->backAction();
  tvltest::settle(*clock);
  auto again = open();
  // The choice belongs to the screen: a fresh one starts on Alipay again.
  EXPECT_EQ(again->channel(), "alipay");
  EXPECT_EQ(checkedChannels(*again), std::vector<std::string>{"支付宝支付"});
}

// The price goes out as exact fen; a price that is no whole number of fen charges nothing.
TEST_F(CreditRechargeTest, TheChargeAsksForTheExactPriceInFen) {
  // A refusal for every charge keeps each case out of paying, so each screen can be closed
  // straight after.
  server->setAnswer(kChargeAuth, devserver::Answer::json({{"code", 500}, {"msg", ""}}));
  struct Case {
    base::Value amount;
    const char* fen;
  } cases[] = {{"6", "600"}, {"6.5", "650"}, {12.5, "1250"}, {"0.07", "7"}, {68, "6800"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.dump());
    // Coin is passed as the number 60, yet the form carries the text 60.
    auto screen = open(chargeData(c.amount, 60));
    payAndWaitForCharge(*screen);
    devserver::RecordedRequest request = server->requests(kChargeAuth).back();
    const auto& form = request.form;
    EXPECT_EQ(form.at("amount"), c.fen);
    EXPECT_EQ(form.at("coin"), "60");
    EXPECT_EQ(form.at("channel"), "alipay");
    EXPECT_EQ(form.at("subject"), "购买Tamblet");
    EXPECT_EQ(form.at("body"), "支付6元购买60个Tamblet");
    EXPECT_EQ(form.at("ip"), TVLComUtil::getIPAddress());
    EXPECT_EQ(form.at("userID"), "12");
    EXPECT_FALSE(screen->isPaying());
    screen->backAction();
    tvltest::settle(*clock);
  }

  size_t sent = server->requestCount(kChargeAuth);
  // 6.555 has a third decimal, 六元 is no number and a null value has no price; each fails on the
  // phone with the failure HUD, and the count below shows no request went out.
  for (const base::Value& amount : {base::Value("6.555"), base::Value("六元"), base::Value()}) {
    auto screen = open(chargeData(amount));
    ui::driving::tapView(payButton(*screen));
    base::RunLoop::main().runPending();
    EXPECT_EQ(hudText(), "支付失败");
    EXPECT_FALSE(screen->isPaying());
    waitOutHUD();
    screen->backAction();
    tvltest::settle(*clock);
  }
  EXPECT_EQ(server->requestCount(kChargeAuth), sent);
}

// Each outcome comes back with the paying application's return URL and shows its HUD; the
// screen stays, ready to pay again.
TEST_F(CreditRechargeTest, EachOutcomeArrivesThroughTheReturnURL) {
  // One screen serves every case: after each outcome it must take a new payment, giving four
  // charges in all.
  auto screen = open();
  struct Case {
    const char* result;
    const char* hud;
    const char* picture;
  } cases[] = {{"success", "支付成功", "credit_recharge_success.png"},
               {"cancel", "支付已取消", "credit_recharge_cancelled.png"},
               {"fail", "支付失败", "credit_recharge_failed.png"},
               {"unexpected", "支付失败", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    payAndWaitForCharge(*screen);
    EXPECT_TRUE(screen->isPaying());
    // No HUD shows while paying; it appears only once the return URL arrives.
    EXPECT_EQ(kits::driving::lastShownHUD(), nullptr);
    returnWith(c.result);
    EXPECT_EQ(hudText(), c.hud);
    if (c.picture) {
      tvltest::settle(*clock, 0.5);  // the HUD fades in
      writePNG(c.picture);
    }
    EXPECT_FALSE(screen->isPaying());
    waitOutHUD();
    EXPECT_EQ(kits::driving::lastShownHUD(), nullptr);
    EXPECT_EQ(top<TVLCreditRechargeVC>(), screen);
  }
  EXPECT_EQ(server->requestCount(kChargeAuth), 4u);

  // A screen that is gone shows nothing when its payment comes back.
  payAndWaitForCharge(*screen);
  screen->backAction();
  tvltest::settle(*clock);
  // The weak pointer shows the screen is destroyed, not merely popped, before its payment comes
  // back.
  std::weak_ptr<TVLCreditRechargeVC> gone = screen;
  screen.reset();
  EXPECT_TRUE(gone.expired());
  returnWith("success");
  EXPECT_EQ(kits::driving::lastShownHUD(), nullptr);
}

// Taps while the charge is being made or paid start nothing.
TEST_F(CreditRechargeTest, ASecondTapWhilePayingStartsNothing) {
  devserver::Answer slow = devserver::Answer::json(
      {{"code", 200}, {"data", {{"id", "ch_slow"}, {"channel", "alipay"}}}});
  // The held answer keeps the first charge open while the second tap arrives; only one request may
  // be made.
  slow.held = true;
  server->addOneTimeAnswer(kChargeAuth, slow);
  auto screen = open();
  auto button = payButton(*screen);
  ui::driving::tapView(button);
  ui::driving::tapView(button);
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kChargeAuth, 1));
  ASSERT_TRUE(server->waitForAnswers(kChargeAuth, 1));
  answered([&] { return !screen->chargeAuthAPIManager()->isLoading(); });
  EXPECT_TRUE(screen->isPaying());
  // With the charge answered the screen is paying, and a tap then is ignored too.
  ui::driving::tapView(payButton(*screen));
  tvltest::settle(*clock);
  EXPECT_EQ(server->requestCount(kChargeAuth), 1u);

  returnWith("success");
  EXPECT_EQ(hudText(), "支付成功");
  waitOutHUD();
  // After the outcome the screen takes taps again; this charge gets the server's usual answer.
  payAndWaitForCharge(*screen);
  EXPECT_EQ(server->requestCount(kChargeAuth), 2u);
}

TEST_F(CreditRechargeTest, ARefusedChargeShowsTheServersMessageAndPaysNothing) {
  // Two one-time answers in order: a refusal with a message, then a body that is a list.
  server->addOneTimeAnswer(kChargeAuth,
                           devserver::Answer::json({{"code", 403}, {"msg", "充值暂不可用"}}));
  server->addOneTimeAnswer(kChargeAuth, devserver::Answer::json(base::Value::array({1, 2})));
  auto screen = open();
  payAndWaitForCharge(*screen);
  auto toast = kits::driving::lastShownToast();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->text(), "充值暂不可用");
  // An empty return URL shows that nothing was handed to the payment client.
  EXPECT_EQ(kits::testing::paymentReturnURL("success"), "");
  EXPECT_FALSE(screen->isPaying());
  writePNG("credit_recharge_refused.png");

  // An answer that is no dictionary is a failure too.
  waitOutHUD();
  payAndWaitForCharge(*screen);
  EXPECT_EQ(kits::testing::paymentReturnURL("success"), "");
  EXPECT_FALSE(screen->isPaying());
  EXPECT_EQ(server->requestCount(kChargeAuth), 2u);
}

TEST_F(CreditRechargeTest, TheChargeNeverReachesTheLog) {
  // Every level is on and the payment client is in debug mode, so anything printed about the
  // charge reaches the log.
  TVLLog::setLogLevel(TVLLog::kDebug | TVLLog::kInfo | TVLLog::kWarn | TVLLog::kError |
                      TVLLog::kFatal);
  kits::PaymentClient::shared().setDebugMode(true);
  auto screen = open();
  payAndWaitForCharge(*screen);
  returnWith("fail");
  waitOutHUD();
  TVLLog::flush();
  std::string path = base::AppDirectories::home() + "/log/system.log";
  std::string log;
  // The request layer prints the answer on a thread of its own.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] {
    log = base::readFile(path).value_or("");
    return log.find("Error: code=") != std::string::npos &&
           log.find("\"code\":200") != std::string::npos;
  }));
  // Searching only after that output is present means a string that is absent was truly never
  // written.
  for (const char* secret : {"ch_2Um5sH0yEt8OcRfL7Lz2vY4S", "orderInfo", "c2lnbmVk"}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
  }
}

}  // namespace
}  // namespace credittest
