// Two people chatting through one server, each in a client program of its own (a home of its
// own, the same server address), driven by the scripts in two_clients/: a line from the sender
// reaches the receiver's chat tab and conversation, and the sender's account signing in on a
// third client signs the sender out with the notice; long lines both ways stay on a 320 and a
// 414-point screen, and a megabyte message opens at once; a relay away for a while leaves the
// session, and the client comes back by itself; a send the relay cannot store reaches nobody,
// and sent again it arrives once. Each case is a test of its own, with the
// scripts named after its clients.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/value.h"
#include "platform/net/data_transfer.h"
#include "tests/support/child_process.h"
#include "tests/support/devserver_process.h"
#include "tests/support/test_environment.h"

namespace {

// Only a broken build waits this long: three sanitized clients start and sign in meanwhile.
constexpr double kGuard = 300;

class TwoClientsTest : public ::testing::Test {
 protected:
  void SetUp() override { startServer({}); }

  // (Re)starts the server with a relay of `relay`'s options.
  void startServer(const devserver::MessagingRelay::Options& relay) {
    devserver::DevServer::Options options;
    options.fixturesDir = tvltest::sourceDir() + "/devserver/fixtures";
    options.webRoot = tvltest::sourceDir() + "/devserver/web";
    options.messaging = relay;
    server_.reset();
    server_ = std::make_unique<devserver::DevServer>(options);
    ASSERT_TRUE(server_->start());
    // No sign-in reward: its pop-up shows only when the answer beats the login screen's leaving,
    // and then takes the sender's next tap.
    server_->setAnswer(
        "interface=Credit&api=getCredit",
        devserver::Answer::json({{"code", 200}, {"msg", ""}, {"data", {{"credit", "0"}}}}));
  }

  // Runs `script` of two_clients/ in a client with the home `name`, with `options` of its own
  // (as "--screen", "320x568"); its pictures go to the artifacts under the same name.
  void startClient(tvltest::ChildProcess& client, const std::string& name,
                   const std::string& script, const std::vector<std::string>& options = {}) {
    std::string artifacts = tvltest::artifactDir() + "/two_clients/" + name;
    std::vector<std::string> argv = {
        TVL_CLIENT_BINARY, "--headless",
        "--home",          tvltest::home() + "/" + name,
        "--server",        server_->baseURL(),
        "--script",        tvltest::sourceDir() + "/tests/app/two_clients/" + script + ".script",
        "--output",        artifacts};
    argv.insert(argv.end(), options.begin(), options.end());
    ASSERT_TRUE(client.start(argv, {"TVL_KEYCHAIN_STORE=file"}));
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

TEST_F(TwoClientsTest, LongLinesBothWaysStayOnNarrowAndWideScreensAndAMegabyteLineOpensAtOnce) {
  tvltest::ChildProcess narrow, wide;
  answerNextLoginAs("20000", "小林", "demo2000");
  startClient(narrow, "narrow", "narrow", {"--screen", "320x568@2"});
  ASSERT_TRUE(server_->messagingRelay().waitForHeldPolls(1)) << narrow.output();
  startClient(wide, "wide", "wide", {"--screen", "414x736@3"});
  ASSERT_TRUE(server_->messagingRelay().waitForHeldPolls(2)) << wide.output();
  // The wide client's chat tab gets a row to open.
  ASSERT_EQ(server_->messagingRelay()
                .postSystemMessage("20000", "10001", false,
                                   {{"type", "text"}, {"text", "一起去湖边吗？"}})
                .code,
            0);
  expectFinished(wide);

  // A megabyte line, then a short one whose row the narrow client opens.
  std::string huge;
  while (huge.size() < (1 << 20)) huge += "很长很长的一段话 www.example.com 13800138000 ";
  ASSERT_EQ(server_->messagingRelay()
                .postSystemMessage("10001", "20000", false, {{"type", "text"}, {"text", huge}})
                .code,
            0);
  ASSERT_EQ(
      server_->messagingRelay()
          .postSystemMessage("10001", "20000", false, {{"type", "text"}, {"text", "上面那条很长"}})
          .code,
      0);
  expectFinished(narrow);
}

TEST_F(TwoClientsTest, ARelayAwayForAWhileLeavesTheSessionAndTheClientComesBackByItself) {
  // The relay as a program of its own, to be killed outright and started again on its state.
  tvltest::DevserverProcess relay;
  std::vector<std::string> relayArguments = {"--im-state", tvltest::home() + "/relay-state",
                                             "--im-seed", ""};
  ASSERT_TRUE(relay.start(relayArguments)) << relay.output();
  tvltest::ChildProcess client;
  answerNextLoginAs("20000", "小林", "demo2000");
  // Short waits between tries, so that many fail within seconds.
  startClient(client, "outage", "outage",
              {"--set", "messaging.address=" + relay.baseURL() + "/im", "--set",
               "messaging.longest_retry_seconds=1"});
  ASSERT_TRUE(client.waitForOutput("登录成功..", kGuard)) << client.output();

  relay.kill();
  // More failed tries than ever ended a session before.
  ASSERT_TRUE(client.waitForOutput("poll failed 8 times in a row", kGuard)) << client.output();
  ASSERT_TRUE(relay.start(relayArguments, relay.port())) << relay.output();

  auto relayCall = [&](const std::string& path, const base::Value& body, const std::string& token) {
    net::HttpRequest request;
    request.method = "POST";
    request.url = relay.baseURL() + "/im" + path;
    request.body = base::dumpJson(body);
    request.timeoutSeconds = 10;
    if (!token.empty()) request.setHeader("X-IM-Token", token);
    return base::parseJson(net::fetch(request).body).value_or(base::Value());
  };
  auto login = relayCall("/login", {{"id", "10001"}, {"password", "demo1001"}}, "");
  ASSERT_EQ(login["code"], 0) << base::dumpJson(login);
  auto sent = relayCall("/send",
                        {{"id", "after-outage"},
                         {"to", "20000"},
                         {"body", {{"type", "text"}, {"text", "回来了吗？"}}}},
                        login["data"]["token"]);
  ASSERT_EQ(sent["code"], 0) << base::dumpJson(sent);
  expectFinished(client);
  relay.terminate();
}

// The distinct events among `events` that carry a message of `text` (an event handed again
// before it was acknowledged is the same event).
size_t messagesOf(const std::vector<base::Value>& events, const std::string& text) {
  std::set<int64_t> seqs;
  for (const auto& e : events) {
    if (e.value("kind", "") == "message" && e["message"]["body"].value("text", "") == text)
      seqs.insert(e["seq"].get<int64_t>());
  }
  return seqs.size();
}

TEST_F(TwoClientsTest, ASendTheRelayCannotStoreNeverArrivesAndItsRetryArrivesOnce) {
  devserver::MessagingRelay::Options stored;
  stored.stateFile = tvltest::home() + "/relay-store";
  stored.recordHandedEvents = true;
  startServer(stored);
  auto& relay = server_->messagingRelay();
  const std::string line = "这一条第一次没能发出";

  tvltest::ChildProcess receiver, sender;
  answerNextLoginAs("20000", "小林", "demo2000");
  startClient(receiver, "refused_receiver", "refused_receiver");
  ASSERT_TRUE(relay.waitForHeldPolls(1)) << receiver.output();
  startClient(sender, "refused_sender", "refused_sender");
  ASSERT_TRUE(relay.waitForHeldPolls(2)) << sender.output();
  // Both are signed in: from here every change fails to store until the sender has given up.
  ASSERT_TRUE(relay.failNextStoreWrites(1 << 20));
  ASSERT_TRUE(sender.waitForOutput("wait 再发一次吧", kGuard)) << sender.output();
  relay.failNextStoreWrites(0);
  EXPECT_EQ(messagesOf(relay.handedEvents("20000"), line), 0u);

  // A later line reaches the receiver without the refused one before it.
  ASSERT_EQ(relay
                .postSystemMessage("10001", "20000", false,
                                   {{"type", "text"}, {"text", "先别急，我再试试"}})
                .code,
            0);
  ASSERT_TRUE(receiver.waitForOutput("wait " + line + " 300", kGuard)) << receiver.output();
  ASSERT_EQ(
      relay.postSystemMessage("20000", "10001", false, {{"type", "text"}, {"text", "再发一次吧"}})
          .code,
      0);
  expectFinished(sender);
  expectFinished(receiver);
  EXPECT_EQ(messagesOf(relay.handedEvents("20000"), line), 1u);
}

}  // namespace
