#include <gtest/gtest.h>

#include <algorithm>

#include "devserver/dev_server.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/messaging/conversation_list_controller.h"
#include "platform/kits/messaging/messaging_api.h"

namespace kits::messaging {
namespace {

// A started kit whose login service signs in at a loopback relay as `loginId` with `password`,
// and what it heard.
class MessagingLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.start());
    server.applyToSettings();
    ASSERT_EQ(MessagingAPI::sharedInstance().syncInitWithOwnAppKey("12345678").code, 0);
    login = MessagingAPI::sharedInstance().fetchKit()->core()->loginService();
    login->setFetchLoginInfoBlock([this](LoginService::LoginInfoReply reply) {
      reply(LoginInfo{true, loginId, password, nick});
    });
    login->addConnectionStatusChangedBlock(
        [this](ConnectionStatus status) { statuses.push_back(status); }, "test", 1);
  }

  // Starts a login; the returned list collects the codes of its completions.
  std::shared_ptr<std::vector<int>> startLogin() {
    auto codes = std::make_shared<std::vector<int>>();
    login->asyncLoginWithCompletion([codes](const Error& e) { codes->push_back(e.code); });
    return codes;
  }

  // Pumps until every login and logout started has completed.
  void finishLogins() {
    base::RunLoop::main().runUntil([this] { return !login->isLoginInFlight(); });
    for (int i = 0; i < 5; ++i) base::RunLoop::main().runPending();
  }

  devserver::DevServer server{devserver::DevServer::Options{}};

  std::shared_ptr<LoginService> login;
  std::string loginId = "10086";
  std::string password = "secret";
  std::string nick = "nick";
  std::vector<ConnectionStatus> statuses;
};

TEST_F(MessagingLoginTest, SignInAndSignOutEachCompleteExactlyOnce) {
  auto codes = startLogin();
  EXPECT_TRUE(codes->empty());  // never inside the call
  finishLogins();
  EXPECT_EQ(*codes, std::vector<int>{0});
  ASSERT_TRUE(login->isCurrentLogined());
  EXPECT_EQ(login->currentLoginedPerson()->personId(), "10086");
  EXPECT_EQ(login->currentLoginedPerson()->appKey(), "12345678");

  int logouts = 0;
  login->asyncLogoutWithCompletion([&](const Error& e) {
    EXPECT_EQ(e.code, 0);
    ++logouts;
  });
  EXPECT_FALSE(login->isCurrentLogined());
  finishLogins();
  EXPECT_EQ(logouts, 1);
  EXPECT_EQ(statuses, (std::vector<ConnectionStatus>{ConnectionStatus::kConnecting,
                                                     ConnectionStatus::kConnected,
                                                     ConnectionStatus::kSignedOut}));

  // Signed out already: the logout still completes, once.
  login->asyncLogoutWithCompletion([&](const Error&) { ++logouts; });
  finishLogins();
  EXPECT_EQ(logouts, 2);
}

TEST_F(MessagingLoginTest, EveryLoginCompletesOnceWhateverComesFirst) {
  // A newer login cancels the one in flight; a logout cancels the newer one.
  auto first = startLogin();
  auto second = startLogin();
  int logouts = 0;
  login->asyncLogoutWithCompletion([&](const Error&) { ++logouts; });
  finishLogins();
  EXPECT_EQ(*first, std::vector<int>{kLoginErrorCancelled});
  EXPECT_EQ(*second, std::vector<int>{kLoginErrorCancelled});
  EXPECT_EQ(logouts, 1);
  EXPECT_FALSE(login->isCurrentLogined());

  // A wrong password once the account exists; no credentials at all.
  finishLogins();
  auto ok = startLogin();
  finishLogins();
  password = "wrong";
  auto wrong = startLogin();
  finishLogins();
  EXPECT_EQ(*ok, std::vector<int>{0});
  EXPECT_EQ(*wrong, std::vector<int>{kLoginErrorWrongPassword});
  EXPECT_TRUE(login->isCurrentLogined());  // the earlier session stays
  loginId.clear();
  auto empty = startLogin();
  finishLogins();
  EXPECT_EQ(*empty, std::vector<int>{kLoginErrorEmptyCredentials});
}

// Signing in again as the signed-in account ends the older session at the relay. That end is
// the client's own doing: it neither cancels the newer sign-in nor reads as a forced logout.
// Repeated, because the relay's answer to the login and its end of the older session's poll
// race each other.
TEST_F(MessagingLoginTest, SigningInAgainAsTheSameAccountReplacesTheSession) {
  auto first = startLogin();
  finishLogins();
  ASSERT_EQ(*first, std::vector<int>{0});
  for (int i = 0; i < 20; ++i) {
    statuses.clear();
    auto again = startLogin();
    finishLogins();
    EXPECT_EQ(*again, std::vector<int>{0}) << i;
    EXPECT_TRUE(login->isCurrentLogined()) << i;
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), ConnectionStatus::kForceLogout), 0) << i;
  }
}

// A name over the relay's limit would refuse the whole sign-in: it goes cut, on a character.
TEST_F(MessagingLoginTest, ADisplayNameOverTheRelaysLimitIsCutOnAWholeCharacter) {
  auto repeated = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  // 1 + 3 x 85 bytes fill the limit exactly; the 86th character would split.
  nick = "a" + repeated("名", 100);
  auto codes = startLogin();
  finishLogins();
  EXPECT_EQ(*codes, std::vector<int>{0});
  EXPECT_EQ(server.messagingRelay().profileOf(loginId)["name"], "a" + repeated("名", 85));
}

TEST_F(MessagingLoginTest, TheServiceEndsTheSessionWithAForcedLogout) {
  startLogin();
  finishLogins();
  statuses.clear();
  testing::injectConnectionStatus(ConnectionStatus::kForceLogout);
  finishLogins();
  EXPECT_FALSE(login->isCurrentLogined());
  EXPECT_EQ(statuses, std::vector<ConnectionStatus>{ConnectionStatus::kForceLogout});
}

class MessagingLoginChatList : public ConversationListController {};

TEST(MessagingStartTest, StartCodesTheUnreadCountAndTheListScreen) {
  auto& api = MessagingAPI::sharedInstance();
  EXPECT_EQ(api.syncInitWithOwnAppKey("1234").code, kStartErrorInvalidAppKey);
  base::Settings::shared().set("messaging.start_code", "100");
  EXPECT_EQ(api.syncInitWithOwnAppKey("12345678").code, 100);
  EXPECT_EQ(api.fetchKit(), nullptr);
  testing::setTotalUnreadCount(3);  // no kit: nothing to tell

  base::Settings::shared().set("messaging.start_code", "0");
  ASSERT_EQ(api.syncInitWithOwnAppKey("12345678").code, 0);
  std::vector<long> counts;
  api.fetchKit()->setUnreadCountChangedBlock([&](long n) { counts.push_back(n); });
  base::RunLoop::main().runPending();
  testing::setTotalUnreadCount(4);
  base::RunLoop::main().runPending();
  EXPECT_EQ(counts, (std::vector<long>{0, 4}));

  auto list =
      ConversationListController::makeControllerWithKit<MessagingLoginChatList>(api.fetchKit());
  EXPECT_EQ(list->kit(), api.fetchKit());
}

}  // namespace
}  // namespace kits::messaging
