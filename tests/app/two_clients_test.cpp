// Two people chatting through one server, each in a client program of its own (a home of its
// own, the same server address), driven by the scripts in two_clients/: a line from the sender
// reaches the receiver's chat tab and conversation, and the sender's account signing in on a
// third client signs the sender out with the notice.
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/value.h"
#include "tests/support/child_process.h"
#include "tests/support/test_environment.h"

namespace {

// Only a broken build waits this long: three sanitized clients start and sign in meanwhile.
constexpr double kGuard = 300;

class TwoClientsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    devserver::DevServer::Options options;
    options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
    options.webRoot = tvltest::sourceDir() + "/devserver/web";
    server_ = std::make_unique<devserver::DevServer>(options);
    ASSERT_TRUE(server_->start());
    // No sign-in reward: its pop-up shows only when the answer beats the login screen's leaving,
    // and then takes the sender's next tap.
    server_->setAnswer(
        "interface=Credit&api=getCredit",
        devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"credit", "0"}}}}));
  }

  // Runs `script` of two_clients/ in a client with the home `name`; its pictures go to the
  // artifacts under the same name.
  void startClient(tvltest::ChildProcess& client, const std::string& name,
                   const std::string& script) {
    std::string artifacts = tvltest::artifactDir() + "/two_clients/" + name;
    ASSERT_TRUE(
        client.start({TVL_CLIENT_BINARY, "--headless", "--home", tvltest::home() + "/" + name,
                      "--server", server_->baseURL(), "--script",
                      tvltest::sourceDir() + "/tests/app/two_clients/" + script + ".script",
                      "--output", artifacts},
                     {"TVL_KEYCHAIN_STORE=file"}));
  }

  // The next sign-in answers as the person `id`.
  void answerNextLoginAs(const std::string& id, const std::string& name,
                         const std::string& password) {
    base::Value data = {{"userID", id},      {"phone", "13900002000"}, {"userImg", ""},
                        {"userName", name},  {"userSex", "0"},         {"imName", id},
                        {"imPwd", password}, {"accountStatus", 1}};
    server_->addOneTimeAnswer(
        "interface=UserManager&api=Login",
        devserver::Answer::json({{"code", 200}, {"msg", "登录成功"}, {"data", data}}));
  }

  // Waits for the end of `client` and expects its script to have run through.
  void expectFinished(tvltest::ChildProcess& client) {
    ASSERT_TRUE(client.waitForExit(kGuard)) << client.output();
    EXPECT_TRUE(client.succeeded()) << client.output();
  }

  std::unique_ptr<devserver::DevServer> server_;
};

TEST_F(TwoClientsTest, ALineReachesTheOtherClientAndASecondSignInEndsTheFirst) {
  tvltest::ChildProcess receiver, sender, third;
  // The receiver is the launcher of the invitation whose page the sender opens.
  answerNextLoginAs("20000", "小林", "demo2000");
  startClient(receiver, "receiver", "receiver");
  // Signed in to messaging: its poll is held.
  ASSERT_TRUE(server_->messagingRelay().waitForHeldPolls(1)) << receiver.output();

  startClient(sender, "sender", "sender");
  expectFinished(receiver);

  // The sender's account signs in again elsewhere while the sender waits for the notice.
  startClient(third, "third", "third");
  expectFinished(sender);
  third.terminate();
}

}  // namespace
