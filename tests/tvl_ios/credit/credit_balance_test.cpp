// The credit balance screen: balance and packages from the server, answers that lack parts, a
// failure, buying a package and the page on earning credit.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/fixtures.h"
#include "platform/base/file_io.h"
#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/hud/toast_view.h"
#include "tests/support/held_answers.h"
#include "tests/tvl_ios/credit/credit_fixture.h"
#include "tvl_ios/credit/TVLCreditManagerVC.h"
#include "tvl_ios/credit/TVLCreditRechargeVC.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"

namespace credittest {
namespace {

// Helpers that push the balance screen onto the fixture's stack and read its balance label and
// package rows.
class CreditBalanceTest : public CreditScreenTest {
 protected:
  std::shared_ptr<TVLCreditManagerVC> open() {
    auto screen = push(std::make_shared<TVLCreditManagerVC>());
    return screen;
  }
  // Done when the screen's own request manager stops loading, which covers success, refusal and
  // malformed answers alike.
  void waitForAnswer(TVLCreditManagerVC& screen) {
    answered([&] { return !screen.creditManagerAPIManager()->isLoading(); });
  }
  // Packages are the rows of section 0; the result is null when that row is not a recharge cell.
  std::shared_ptr<TVLCreditRechargeCell> row(TVLCreditManagerVC& screen, long index) {
    return std::dynamic_pointer_cast<TVLCreditRechargeCell>(
        screen.creditListTableV()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(index, 0)));
  }
  static std::string balance(TVLCreditManagerVC& screen) {
    return screen.creditTableHeaderView()->creditAmountLab->text();
  }
};

TEST_F(CreditBalanceTest, ShowsTheBalanceAndEachPackageFromTheServer) {
  // The fixture's answer, held to see the screen waiting for it.
  devserver::Answer late = devserver::Answer::text(
      devserver::fillServerAddress(
          base::readFile(tvltest::sourceDir() + "/devserver/fixtures/base/CreditInit.json").value(),
          server->baseURL()),
      "application/json");
  // Holding the answer lets the test see the placeholder balance and the title before the screen
  // receives anything.
  late.held = true;
  server->addOneTimeAnswer(kCreditInit, late);
  auto screen = open();
  EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
  EXPECT_EQ(balance(*screen), "获取中……");
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "Tamblet余额");
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kCreditInit, 1));
  waitForAnswer(*screen);
  ASSERT_EQ(server->requests(kCreditInit).size(), 1u);
  EXPECT_EQ(server->requests(kCreditInit)[0].form.at("userID"), "12");
  EXPECT_EQ(balance(*screen), "128");
  // The fixture holds four packages; rows 0, 1 and 3 are checked below.
  ASSERT_EQ(screen->creditListTableV()->numberOfRowsInSection(0), 4);
  writePNG("credit_balance.png");

  struct Case {
    long index;
    const char* price;
    const char* amount;
    const char* discount;
  } cases[] = {
      {0, "￥6", "60  Tamblet", ""},
      {1, "￥12.5", "130  Tamblet", "多送5个Tamblet"},
      {3, "￥68", "780  Tamblet", "多送100个Tamblet"},
  };
  for (const Case& c : cases) {
    auto cell = row(*screen, c.index);
    ASSERT_NE(cell, nullptr) << c.index;
    // The tag holds the row index, which goCharge reads back to find the package, as the stray
    // button in the next test shows.
    EXPECT_EQ(cell->creditLab->titleForState(ui::ControlStateNormal), c.price);
    EXPECT_EQ(cell->creditLab->titleForState(ui::ControlStateHighlighted), c.price);
    EXPECT_EQ(cell->creditLab->tag(), c.index);
    EXPECT_EQ(cell->moneyLab->text(), c.amount);
    EXPECT_EQ(cell->preferentialRateLable->text(), c.discount);
  }

  // Balance and packages are asked for once; coming back to the screen asks nothing.
  push(std::make_shared<TVLBaseViewController>());
  // Coming back to the screen must not ask again, so the count stays at one.
  stack()->popViewControllerAnimated(true);
  tvltest::settle(*clock);
  EXPECT_EQ(server->requestCount(kCreditInit), 1u);
}

TEST_F(CreditBalanceTest, AnswersLackingPartsChangeOnlyWhatTheyHold) {
  struct Case {
    const char* what;
    devserver::Answer answer;
    const char* balance;
    long rows;
    const char* toast;
  };
  // The list mixes one well-formed package with a bare string, so a non-dictionary entry still
  // gets a row.
  base::Value package = {{"money", 6}, {"info", 60}, {"discount", 5}};
  base::Value list = base::Value::array({package, "6元"});
  // The balance stays at its placeholder whenever the data is not a dictionary or the code is not
  // 200; only the refusal carries a message, shown as a toast.
  Case cases[] = {
      {"no list", devserver::Answer::json({{"code", 200}, {"data", {{"credit", "7"}}}}), "7", 0,
       nullptr},
      {"a number as discount, a package that is no dictionary",
       devserver::Answer::json({{"code", 200}, {"data", {{"credit", 9}, {"creditList", list}}}}),
       "9", 2, nullptr},
      {"data that is no dictionary", devserver::Answer::json({{"code", 200}, {"data", {"128"}}}),
       "获取中……", 0, nullptr},
      {"a refusal", devserver::Answer::json({{"code", 500}, {"msg", "服务器繁忙"}}), "获取中……", 0,
       "服务器繁忙"},
      {"an answer that is no dictionary", devserver::Answer::json(base::Value::array({1, 2})),
       "获取中……", 0, nullptr},
  };
  // Each case opens a fresh screen with its own one-time answer and backs out at the end, so no
  // case sees the screen of another.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->addOneTimeAnswer(kCreditInit, c.answer);
    auto screen = open();
    waitForAnswer(*screen);
    EXPECT_EQ(balance(*screen), c.balance);
    EXPECT_EQ(screen->creditListTableV()->numberOfRowsInSection(0), c.rows);
    auto toast = kits::driving::lastShownToast();
    if (c.toast) {
      ASSERT_NE(toast, nullptr);
      EXPECT_EQ(toast->text(), c.toast);
      writePNG("credit_balance_failed.png");
    }
    // Here the discount is the number 5 rather than text, and the discount label stays empty.
    if (c.rows == 2) {
      EXPECT_EQ(row(*screen, 0)->creditLab->titleForState(ui::ControlStateNormal), "￥6");
      EXPECT_EQ(row(*screen, 0)->moneyLab->text(), "60  Tamblet");
      EXPECT_EQ(row(*screen, 0)->preferentialRateLable->text(), "");
      // The entry that is no package shows nothing to buy, and buying it is ignored.
      auto odd = row(*screen, 1);
      EXPECT_TRUE(odd->creditLab->isHidden());
      EXPECT_EQ(odd->moneyLab->text(), "");
      // goCharge is called directly because a hidden button cannot be tapped; the balance screen
      // must stay on top.
      screen->goCharge(odd->creditLab);
      tvltest::settle(*clock);
      EXPECT_EQ(top<TVLCreditManagerVC>(), screen);
    }
    screen->backAction();
    tvltest::settle(*clock, 3);
    EXPECT_EQ(top<TVLCreditManagerVC>(), nullptr);
  }
}

TEST_F(CreditBalanceTest, APriceOpensTheRechargeForItsPackage) {
  auto screen = open();
  waitForAnswer(*screen);
  // A tag past the packages is ignored.
  auto stray = std::make_shared<ui::Button>();
  // Index 4 is past the four packages, so no recharge screen may open.
  stray->setTag(4);
  screen->goCharge(stray);
  tvltest::settle(*clock);
  EXPECT_EQ(top<TVLCreditManagerVC>(), screen);

  ui::driving::tapView(row(*screen, 0)->creditLab);
  tvltest::settle(*clock);
  auto recharge = top<TVLCreditRechargeVC>();
  ASSERT_NE(recharge, nullptr);
  // The recharge data is built from the first package: its price and coin count become strings,
  // with the fixed subject and body.
  EXPECT_EQ(recharge->chargeData(), (base::Value{{"amount", "6"},
                                                 {"coin", "60"},
                                                 {"subject", "购买Tamblet"},
                                                 {"body", "支付6元购买60个Tamblet"}}));
  EXPECT_EQ(recharge->channel(), "alipay");
}

TEST_F(CreditBalanceTest, TheEarningPageOpensWithTheAddressOfTheLastAnswer) {
  // Before the answer there is no address: the page screen shows only its bar.
  devserver::Answer slow = devserver::Answer::json({{"code", 200}, {"msg", ""}});
  // The held answer has code 200 but no data, so even once released it gives no earning address.
  slow.held = true;
  server->addOneTimeAnswer(kCreditInit, slow);
  auto screen = open();
  ui::driving::tapView(screen->creditTableHeaderView()->getCreditView);
  tvltest::settle(*clock);
  auto page = top<TVLBaseWebViewController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->titleString(), "如何获得Tamblet");
  EXPECT_EQ(page->loadUrlString(), "");
  // Without an address the page screen creates no web view.
  EXPECT_EQ(page->webView(), nullptr);
  page->backAction();
  tvltest::settle(*clock);
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kCreditInit, 1));
  waitForAnswer(*screen);

  // A second screen gets the fixture's full answer, whose earning address is on the running
  // server.
  auto second = open();
  waitForAnswer(*second);
  ui::driving::tapView(second->creditTableHeaderView()->getCreditView);
  tvltest::settle(*clock);
  page = top<TVLBaseWebViewController>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->loadUrlString(), server->baseURL() + "/web/credit/earn.html");
}

}  // namespace
}  // namespace credittest
