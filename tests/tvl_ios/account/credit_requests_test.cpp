/*
 * Drives the chat deduction manager against the devserver, using a caller that supplies the user
 * and type 1 and records the outcome. The first load gets the fixture answer, and each later case
 * queues a one-time refusal. The waits use the account fixture's answered, which never moves the
 * clock.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/kits/hud/toast_view.h"
#include "tests/support/kits/hud_testing.h"
#include "tests/tvl_ios/account/account_screen_fixture.h"
#include "tvl_ios/account/TVLCreditAPIManagers.h"
#include "tvl_ios/account/TVLUserPassport.h"

namespace {

constexpr const char* kDeduction = "interface=Credit&api=minusCredit";

// A paid chat's caller: sends the user and type 1, and records the outcome.
class PaidChat : public RTAPIManagerApiCallBackDelegate, public RTAPIManagerParamSourceDelegate {
 public:
  base::Value paramsForApi(RTAPIBaseManager&) override {
    return {{"userID", TVLUserPassport::getUserID()}, {"type", 1}};
  }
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
  EXPECT_EQ(form.at("type"), "1");

  struct Case {
    base::Value answer;
    const char* toast;
  } cases[] = {
      {{{"code", 300}, {"msg", "Tamblet余额不足"}}, "Tamblet余额不足"},
      {{{"code", 500}}, nullptr},
  };
  // A code-300 answer with a message must show that message as a toast; a bare 500 must leave the
  // last toast unchanged.
  for (const Case& c : cases) {
    // The outcome is cleared, so the wait below ends on this load's outcome and not the previous
    // one.
    chat->outcome.clear();
    server->addOneTimeAnswer(kDeduction, devserver::Answer::json(c.answer));
    // The toast is captured before loading, so the case without a message can prove that no new
    // toast appeared.
    auto before = kits::testing::lastShownToast();
    manager->loadData();
    answered([&] { return !chat->outcome.empty(); });
    EXPECT_EQ(chat->outcome, "refused");
    auto toast = kits::testing::lastShownToast();
    if (c.toast) {
      ASSERT_NE(toast, nullptr);
      EXPECT_EQ(toast->text(), c.toast);
    } else {
      EXPECT_EQ(toast, before);  // no message, no toast
    }
  }
}

}  // namespace
