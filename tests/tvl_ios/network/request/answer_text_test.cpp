// What a refusal puts on the screen: the server's "msg" only when it is text. A list or a number
// in "msg" shows nothing, whichever screen's manager (toast or alert) heard it; a 503 without a
// text says the server is busy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tvl_ios/account/activation/TVLActiveForCodeAPIManager.h"
#include "tvl_ios/account/shared/TVLCreditAPIManagers.h"
#include "tvl_ios/account/shared/TVLLoginAPIManager.h"
#include "tvl_ios/activity/shared/TVLActivityLikeAPIManagers.h"
#include "tvl_ios/invitation/detail/TVLInvitationDetailAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLInvitationAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationFliterAPIManager.h"
#include "tvl_ios/network/request/AIFAnswerMessage.h"
#include "tvl_ios/network/services/TVLCityListAPIManager.h"
#include "tvl_ios/people/contacts/TVLLinkmanAPIManagers.h"
#include "tvl_ios/people/edit_profile/TVLUpdatePersoninfoAPIManager.h"

namespace {

using base::Value;
using invtest::refusal;

class AnswerTextTest : public invtest::InvitationTest {
 protected:
  // The alert's message, else the toast's text: what the user reads.
  static std::string shown() {
    if (auto alert = ui::driving::visibleAlert()) return alert->message().value_or("");
    auto toast = kits::driving::lastShownToast();
    return toast ? toast->text() : "";
  }
  static void closeAlerts() {
    for (int i = 0; i < 5; ++i) {
      auto alert = ui::driving::visibleAlert();
      if (!alert) return;
      ui::driving::tapAlertButton(alert->buttonTitles().back());
    }
  }
};

TEST_F(AnswerTextTest, ARefusalShowsItsMessageOnlyWhenItIsText) {
  const std::shared_ptr<RTAPIBaseManager> managers[] = {
      TVLUpdatePersoninfoAPIManager::create(),   TVLDeleteLinkmanAPIManager::create(),
      TVLInvitationAPIManager::create(),         TVLChatDeductionAPIManager::create(),
      TVLInvitationFliterAPIManager::create(),   TVLCollectInviteAPIManager::create(),
      TVLActiveForCodeAPIManager::create(),      TVLCityListAPIManager::create(),
      TVLDelCollectActivityAPIManager::create(), TVLLoginAPIManager::create(),
  };
  const Value quiet[] = {Value::array({"资料修改成功", "资料修改成功"}), Value(1),
                         Value{{"text", "资料修改成功"}}};
  screen->params = {{"userID", "12"}, {"phone", "13812345678"}, {"password", "demo1001"}};
  int answers = 0;
  int number = 0;
  for (const auto& manager : managers) {
    SCOPED_TRACE(manager->methodName());
    attach(manager);
    for (const Value& msg : quiet) {
      answer(manager->methodName(), refusal(msg));
      manager->loadData();
      waitForAnswers(++answers);
      EXPECT_NE(shown(), base::stringValue(msg)) << msg;
      EXPECT_EQ(shown().find("资料修改成功"), std::string::npos) << msg;
      closeAlerts();
    }
    // The same road shows a text.
    std::string text = "操作太频繁 " + std::to_string(++number);
    answer(manager->methodName(), refusal(text));
    manager->loadData();
    waitForAnswers(++answers);
    EXPECT_EQ(shown(), text);
    closeAlerts();
    // A server without room that says nothing (503) is said to be busy.
    server->setAnswer(manager->methodName(), devserver::Answer::text("", "text/plain", 503));
    manager->loadData();
    waitForAnswers(++answers);
    EXPECT_EQ(shown(), kTVLServerBusyMessage);
    closeAlerts();
  }
}

}  // namespace
