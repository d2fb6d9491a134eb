#include "devserver/messaging_relay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/net/data_transfer.h"
#include "tests/support/test_environment.h"

namespace devserver {
namespace {

class RelayTest : public ::testing::Test {
 protected:
  void start(MessagingRelay::Options relay) {
    DevServer::Options options;
    options.messaging = relay;
    server = std::make_unique<DevServer>(options);
    ASSERT_TRUE(server->start());
  }

  // The relay's answer {"code", "data"} to a call (status 0 when nothing came back).
  base::Value call(const std::string& method, const std::string& path, const base::Value& body,
                   const std::string& token = "", double timeout = 10) {
    net::HttpRequest request;
    request.method = method;
    request.url = server->baseURL() + "/im" + path;
    request.timeoutSeconds = timeout;
    if (method == "POST") request.body = base::dumpJson(body);
    if (!token.empty()) request.setHeader("X-IM-Token", token);
    auto answer = base::parseJson(net::fetch(request).body);
    return answer ? *answer : base::Value{{"code", -1}};
  }

  std::string login(const std::string& id, const std::string& password) {
    auto answer = call("POST", "/login", {{"id", id}, {"password", password}, {"name", id}});
    return answer["code"] == 0 ? answer["data"]["token"].get<std::string>() : "";
  }

  std::string stateFile() const { return tvltest::home() + "/im-state.json"; }

  std::unique_ptr<DevServer> server;
};

TEST_F(RelayTest, TheStateFileKeepsOnlyDigestsAndBringsEverythingBack) {
  MessagingRelay::Options options;
  options.openRegistration = false;
  options.stateFile = stateFile();
  start(options);
  server->messagingRelay().addAccount("alice", "same-password", "Alice");
  server->messagingRelay().addAccount("bob", "same-password", "Bob");
  std::string token = login("alice", "same-password");
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(call("POST", "/login", {{"id", "nobody"}, {"password", "x"}})["code"],
            im::kNoSuchAccount);
  EXPECT_EQ(call("POST", "/send",
                 {{"id", "c1"}, {"to", "bob"}, {"body", {{"type", "text"}, {"text", "你好"}}}},
                 token)["code"],
            0);
  server->stop();

  auto saved = base::readFile(stateFile());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->find("same-password"), std::string::npos);
  EXPECT_EQ(saved->find(token), std::string::npos);
  auto state = base::parseJson(*saved);
  ASSERT_TRUE(state);
  EXPECT_NE((*state)["accounts"]["alice"]["digest"], (*state)["accounts"]["bob"]["digest"]);

  start(options);
  EXPECT_EQ(call("POST", "/login", {{"id", "bob"}, {"password", "wrong"}})["code"],
            im::kWrongPassword);
  std::string bob = login("bob", "same-password");
  auto events = call("GET", "/poll?after=0", nullptr, bob)["data"]["events"];
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["message"]["body"]["text"], "你好");
  // The session of before the restart is still alice's.
  EXPECT_EQ(call("GET", "/tribe/mine", nullptr, token)["code"], 0);
}

TEST_F(RelayTest, PollsAreHeldUntilAnEventUpToTheCapAndStopWakesThem) {
  MessagingRelay::Options options;
  options.pollHoldSeconds = 20;
  options.maxHeldPolls = 1;
  start(options);
  std::string bob = login("bob", "pw");
  std::string carol = login("carol", "pw");
  auto held = std::async(std::launch::async,
                         [&] { return call("GET", "/poll?after=0", nullptr, bob, 30); });
  ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(1));
  auto began = std::chrono::steady_clock::now();
  auto extra = call("GET", "/poll?after=0", nullptr, carol);  // over the cap: answered at once
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
  EXPECT_EQ(extra["code"], 0);
  EXPECT_TRUE(extra["data"]["events"].empty());

  server->messagingRelay().postSystemMessage("carol", "bob", false,
                                             {{"type", "notice"}, {"content", "系统通知"}});
  auto answer = held.get();
  ASSERT_EQ(answer["data"]["events"].size(), 1u);
  int64_t seq = answer["data"]["events"][0]["seq"];

  // Acknowledged events are gone; a new poll is held until the server stops.
  auto again = std::async(std::launch::async, [&] {
    return call("GET", "/poll?after=" + std::to_string(seq), nullptr, bob, 30);
  });
  ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(1));
  began = std::chrono::steady_clock::now();
  server->stop();
  again.get();
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}

TEST_F(RelayTest, ASecondLoginEndsTheFirstSessionAndClientsSendOnlyTextAndPictures) {
  start(MessagingRelay::Options{});
  std::string first = login("alice", "pw");
  std::string second = login("alice", "pw");
  EXPECT_EQ(call("GET", "/poll?after=0", nullptr, first)["code"], im::kSignedInElsewhere);
  EXPECT_EQ(call("GET", "/poll?after=0", nullptr, "made-up")["code"], im::kNoSession);
  login("bob", "pw");
  struct Case {
    base::Value body;
    int code;
  } cases[] = {
      {{{"type", "text"}, {"text", "hi"}}, 0},
      {{{"type", "picture"}, {"url", "http://127.0.0.1/stored/1.png"}}, 0},
      {{{"type", "custom"}, {"content", "{}"}, {"summary", "card"}}, im::kBodyRefused},
      {{{"type", "notice"}, {"content", "假通知"}}, im::kBodyRefused},
      {{{"type", "text"}, {"text", ""}}, im::kBodyRefused},
  };
  int n = 0;
  for (const auto& c : cases) {
    auto answer = call("POST", "/send",
                       {{"id", std::to_string(++n)}, {"to", "bob"}, {"body", c.body}}, second);
    EXPECT_EQ(answer["code"], c.code) << base::dumpJson(c.body);
  }
  // Sending the same id again is answered as before and delivered once.
  auto again =
      call("POST", "/send",
           {{"id", "1"}, {"to", "bob"}, {"body", {{"type", "text"}, {"text", "hi"}}}}, second);
  EXPECT_EQ(again["data"]["id"], "alice/1");
  std::string bob = login("bob", "pw");
  EXPECT_EQ(call("GET", "/poll?after=0", nullptr, bob)["data"]["events"].size(), 2u);
}

TEST(ImStateTest, APollStartBeyondTheQueueAndABrokenSaveLoseNothing) {
  ImState state(false);
  state.addAccount("bob", "pw", "Bob");
  state.postSystemMessage("carol", "bob", false, {{"type", "notice"}, {"content", "通知"}});
  // A client that counted further with a relay that has since lost its state.
  EXPECT_EQ(state.eventsAfter("bob", 50).size(), 1u);
  EXPECT_EQ(state.eventsAfter("bob", 1).size(), 0u);

  base::Value saved = state.save();
  saved["queues"]["bob"]["events"].push_back({{"kind", "message"}});  // no sequence number
  EXPECT_FALSE(state.load(saved));
  EXPECT_FALSE(state.load(base::Value::array()));
  EXPECT_EQ(state.login("bob", "pw", "").code, 0);  // unchanged by the refused loads
}

TEST_F(RelayTest, TheSeedGivesAccountsATribeConversationsAndACard) {
  MessagingRelay::Options options;
  options.openRegistration = false;
  options.seedFile = tvltest::sourceDir() + "/devserver/fixtures/IM/seed.json";
  start(options);
  std::string token = login("10002", "demo1002");
  ASSERT_FALSE(token.empty());
  auto events = call("GET", "/poll?after=0", nullptr, token)["data"]["events"];
  bool card = false;
  for (const auto& e : events) {
    const auto& body = e["message"]["body"];
    if (body["type"] != "custom") continue;
    auto content = base::parseJson(body["content"].get<std::string>());
    ASSERT_TRUE(content);
    card = (*content)["data"].contains("invtieTime") && (*content)["data"].contains("inviteID");
  }
  EXPECT_TRUE(card);
  EXPECT_GE(events.size(), 5u);
  auto tribes = call("GET", "/tribe/mine", nullptr, token)["data"];
  ASSERT_EQ(tribes.size(), 1u);
  EXPECT_EQ(tribes[0]["name"], "周末骑行小分队");
}

}  // namespace
}  // namespace devserver
