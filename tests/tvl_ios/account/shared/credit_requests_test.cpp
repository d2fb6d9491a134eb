/*
 * Checks the two credit managers against the devserver. TVLChatDeductionAPIManager reports success
 * or failure to its delegate and shows a refusal's msg as a toast. TVLOpenGetCreditAPIManager
 * keeps the reward as a number and shows a refusal's msg in an OK alert. PaidChat acts as both
 * parameter source and callback delegate: each loadData reads userID from the passport, sends it
 * with type 1, and leaves an outcome string for the test to poll.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/driving/kits/shown_feedback.h"
#include "platform/driving/ui/alerts.h"
#include "platform/kits/hud/toast_view.h"
#include "tests/tvl_ios/account/account_screen_fixture.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

// Query strings under which the devserver logs the deduction and reward requests.
constexpr const char* kDeduction = "interface=Credit&api=minusCredit";
constexpr const char* kReward = "interface=Credit&api=getCredit";

// A paid chat's caller: sends the user and type 1, and records the outcome.
class PaidChat : public RTAPIManagerApiCallBackDelegate, public RTAPIManagerParamSourceDelegate {
 public:
  base::Value paramsForApi(RTAPIBaseManager&) override {
    // userID is read from the passport at call time, so storageUserInfo must run before loadData.
    return {{"userID", TVLUserPassport::getUserID()}, {"type", 1}};
  }
  // A non-empty outcome is what answered() waits for, so tests clear it before each call.
  void managerCallAPIDidSuccess(RTAPIBaseManager&) override { outcome = "taken"; }
  void managerCallAPIDidFailed(RTAPIBaseManager&) override { outcome = "refused"; }
  std::string outcome;
};

using CreditRequestsTest = AccountScreenTest;

TEST_F(CreditRequestsTest, DeductionSucceedsOrShowsTheRefusalOnTheWindow) {
  TVLUserPassport::storageUserInfo({{"userID", "10001"}});
  auto chat = std::make_shared<PaidChat>();
  auto manager = TVLChatDeductionAPIManager::create();
  manager->setDelegate(chat);
  manager->setParamSource(chat);

  manager->loadData();
  answered([&] { return !chat->outcome.empty(); });
  EXPECT_EQ(chat->outcome, "taken");
  auto form = server->requests(kDeduction).at(0).form;
  EXPECT_EQ(form.at("userID"), "10001");
  // Form values arrive as strings, so type 1 is sent as "1".
  EXPECT_EQ(form.at("type"), "1");

  // Code 300 with a msg toasts that msg, while code 500 without a msg fails with no toast.
  struct Case {
    base::Value answer;
    const char* toast;
  } cases[] = {
      {{{"code", 300}, {"msg", "Tamblet余额不足"}}, "Tamblet余额不足"},
      {{{"code", 500}}, nullptr},
  };
  for (const Case& c : cases) {
    chat->outcome.clear();
    server->addOneTimeAnswer(kDeduction, devserver::Answer::json(c.answer));
    // The last toast before the call; the same pointer afterwards means no new toast was shown.
    auto before = kits::driving::lastShownToast();
    manager->loadData();
    answered([&] { return !chat->outcome.empty(); });
    EXPECT_EQ(chat->outcome, "refused");
    auto toast = kits::driving::lastShownToast();
    if (c.toast) {
      ASSERT_NE(toast, nullptr);
      EXPECT_EQ(toast->text(), c.toast);
    } else {
      EXPECT_EQ(toast, before);  // no message, no toast
    }
  }
}

// The numeric reward request: the amount as a number (0 when missing, kept when "data" is not
// an object) and a refusal's text in an "OK" alert.
TEST_F(CreditRequestsTest, TheNumericRewardKeepsTheAmountAsANumber) {
  TVLUserPassport::storageUserInfo({{"userID", "10001"}});
  auto caller = std::make_shared<PaidChat>();
  auto manager = TVLOpenGetCreditAPIManager::create();
  manager->setDelegate(caller);
  manager->setParamSource(caller);
  // Cases run in order and build on each other: "15" is parsed to 15, a non-object data keeps that
  // 15, 7 replaces it, an empty object resets it to 0, and refusals leave 0.
  struct Case {
    base::Value answer;
    long long credit;
    const char* alert;
  } cases[] = {
      {{{"code", 200}, {"data", {{"credit", "15"}}}}, 15, nullptr},
      {{{"code", 200}, {"data", "x"}}, 15, nullptr},
      {{{"code", 200}, {"data", {{"credit", 7}}}}, 7, nullptr},
      {{{"code", 200}, {"data", base::Value::object()}}, 0, nullptr},
      {{{"code", 500}, {"msg", "今日已领取"}}, 0, "今日已领取"},
      {{{"code", 500}, {"msg", ""}}, 0, nullptr},
  };
  for (const Case& c : cases) {
    // Labels any failure with the answer's JSON.
    SCOPED_TRACE(base::dumpJson(c.answer));
    caller->outcome.clear();
    server->addOneTimeAnswer(kReward, devserver::Answer::json(c.answer));
    manager->loadData();
    answered([&] { return !caller->outcome.empty(); });
    EXPECT_EQ(manager->credit(), c.credit);
    auto alert = ui::driving::visibleAlert();
    if (c.alert) {
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->message().value_or(""), c.alert);
      // Dismissing the alert lets the next case check for no alert from a clean screen.
      EXPECT_TRUE(ui::driving::tapAlertButton("OK"));
    } else {
      EXPECT_EQ(alert, nullptr);
    }
  }
  // The first reward request carried the passport's userID.
  EXPECT_EQ(server->requests(kReward).at(0).form.at("userID"), "10001");
}

}  // namespace
