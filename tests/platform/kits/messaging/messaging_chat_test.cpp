/*
 * Runs two messaging clients, alice and bob, against the fixture's relay to check delivery,
 * history, delegates, relaunch, reconnection and retry timing, sign-in limits, blacklists, profile
 * caching and push order. Most tests sign the clients in, send through the conversations service,
 * then pump until bob's heard list or a status changes. Timing tests install a manual clock and
 * move it by hand. The two helpers here advance that clock one second at a time, only while no
 * poll is held or no HTTP request is active, so each retry falls due at a known point. Several
 * tests stop or kill the relay and start one again on the same port, so the existing clients find
 * it where they left it.
 */
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/keychain.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/messaging/messaging_api.h"
#include "platform/kits/messaging/messaging_error.h"
#include "platform/net/data_transfer.h"
#include "platform/net/http_client.h"
#include "tests/platform/kits/messaging/messaging_fixture.h"
#include "tests/support/devserver_process.h"
#include "tests/support/test_environment.h"

namespace kits::messaging {
namespace {

using ChatTest = MessagingFixture;

TEST_F(ChatTest, TextReachesTheOtherClientOnceVerbatimWithAnUnreadCount) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  std::vector<long> totals;
  // The block records every total reported, so the last one can be checked after markAsRead.
  bob->conversations().addUnreadCountChangedBlock([&](long n) { totals.push_back(n); }, "t", 0);

  // The second text is SQL-like punctuation, and it must arrive byte for byte just like the plain
  // one.
  const std::string texts[] = {"周六一起去骑车吗？", "'); DROP TABLE messages;--"};
  for (const auto& text : texts) EXPECT_EQ(sendText(*alice, *bob, text), 0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 2; }));

  EXPECT_EQ(bob->heard[0].body.text, texts[0]);
  EXPECT_EQ(bob->heard[1].body.text, texts[1]);
  EXPECT_FALSE(bob->heard[0].outgoing);
  EXPECT_EQ(bob->heard[0].senderId, "alice");
  std::string withAlice = bob->conversationWith("alice");
  auto conversation = bob->conversations().conversationById(withAlice);
  ASSERT_TRUE(conversation);
  // Two lines arrived unread, and the latest content is the second text.
  EXPECT_EQ(conversation->unreadCount, 2);
  EXPECT_EQ(conversation->latestContent, texts[1]);
  EXPECT_EQ(bob->conversations().totalUnreadCount(), 2);
  EXPECT_EQ(bob->conversations().latestMessages(withAlice, 10).size(), 2u);

  auto sent = alice->conversations().latestMessages(alice->conversationWith("bob"), 10);
  ASSERT_EQ(sent.size(), 2u);
  // On alice's side index 1 is the later message, and it has reached kSent.
  EXPECT_EQ(sent[1].status, MessageStatus::kSent);
  EXPECT_EQ(sent[1].body.text, texts[1]);

  bob->conversations().markAsRead(withAlice);
  EXPECT_EQ(bob->conversations().totalUnreadCount(), 0);
  // The total may be reported after markAsRead returns, so the wait is for a last recorded total
  // of 0. Its result is ignored because the next line checks the same thing.
  pump([&] { return !totals.empty() && totals.back() == 0; });
  EXPECT_EQ(totals.back(), 0);

  // Each line arrived once.
  ASSERT_TRUE(sendLastLine(*alice, *bob));
  // After one more line, exactly three heard entries means neither of the first two was heard
  // again.
  EXPECT_EQ(bob->heard.size(), 3u);
}

TEST_F(ChatTest, APictureTravelsAndItsFullSizeComesBack) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  // Eight header bytes followed by 3000 bytes of 0x7f, 3008 in all. The 1 passed next comes back
  // to bob as fullSizeKind.
  std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\x7f');
  int code = -100;
  alice->conversations().sendPicture(alice->conversationWith("bob"), png, 1,
                                     [&](const Error& e, const Message&) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1; }));
  const Message& got = bob->heard[0];
  EXPECT_EQ(got.body.kind, MessageBody::Kind::kPicture);
  EXPECT_EQ(got.body.fullSizeKind, 1);
  // Bob gets a URL into the relay's stored files instead of the bytes, and the conversation
  // summary shows "[图片]".
  EXPECT_NE(got.body.pictureURL.find("/stored/"), std::string::npos);
  EXPECT_EQ(bob->conversations().conversationById(got.conversationId)->latestContent, "[图片]");

  std::string data;
  double progress = 0;
  bool finished = false;
  bob->conversations().fetchFullPicture(
      got.messageId, [&](double f) { progress = f; },
      [&](const Error& e, const std::string& bytes) {
        EXPECT_EQ(e.code, 0);
        data = bytes;
        finished = true;
      });
  ASSERT_TRUE(pump([&] { return finished; }));
  EXPECT_EQ(data, png);
  // Progress ends at exactly 1.0 once the full bytes have come back.
  EXPECT_EQ(progress, 1.0);
}

TEST_F(ChatTest, ASaveOnlyMessageStaysOnTheSender) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  // kControlSaveOnly keeps the first message from bob while still storing it for alice.
  EXPECT_EQ(sendText(*alice, *bob, "只存本地", base::Value{{kControlSaveOnly, true}}), 0);
  EXPECT_EQ(sendText(*alice, *bob, "正常发送"), 0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1; }));
  EXPECT_EQ(bob->heard[0].body.text, "正常发送");

  auto mine = alice->conversations().latestMessages(alice->conversationWith("bob"), 10);
  ASSERT_EQ(mine.size(), 2u);
  EXPECT_TRUE(mine[0].isSaveOnly());
  EXPECT_EQ(mine[0].body.text, "只存本地");

  // Earlier pages come back oldest first, and say when nothing is left.
  for (const char* text : {"三", "四", "五"}) {
    EXPECT_EQ(sendText(*alice, *bob, text, base::Value{{kControlSaveOnly, true}}), 0);
  }
  // With five messages stored, the latest two come back oldest first, "四" then "五".
  auto latest = alice->conversations().latestMessages(alice->conversationWith("bob"), 2);
  ASSERT_EQ(latest.size(), 2u);
  EXPECT_EQ(latest[0].body.text, "四");
  std::vector<std::string> page;
  bool more = true, loaded = false;
  // Two messages before "四" are "正常发送" and "三", oldest first. hasMore is true because "只存本地" is
  // still earlier.
  alice->conversations().loadEarlierMessages(
      alice->conversationWith("bob"), latest[0].messageId, 2,
      [&](const std::vector<Message>& messages, bool hasMore) {
        for (const auto& m : messages) page.push_back(m.body.text);
        more = hasMore;
        loaded = true;
      });
  // The page is delivered later from the run loop, never inside the call.
  EXPECT_FALSE(loaded);
  ASSERT_TRUE(pump([&] { return loaded; }));
  EXPECT_EQ(page, (std::vector<std::string>{"正常发送", "三"}));
  EXPECT_TRUE(more);
}

// A delegate that swaps a banned phrase for a save-only notice and records the results.
class Censor : public MessageLifeDelegate {
 public:
  // Returns nullopt to leave a message unchanged. Otherwise it returns a copy whose body is a
  // notice and whose controls make it save-only, so the banned text is neither stored nor sent.
  std::optional<Message> willSendMessage(const Message& message) override {
    if (message.body.text.find("违禁") == std::string::npos) return std::nullopt;
    Message replacement = message;
    replacement.body = MessageBody::makeNotice("消息含有违禁内容，未发送");
    replacement.controlParameters = base::Value{{kControlSaveOnly, true}};
    return replacement;
  }
  void didSendMessage(const std::string&, const Message& message, const Error& error) override {
    // Only the error code is kept; the save-only replacement is never sent, so it never reaches
    // this method.
    results.push_back(error.code);
  }
  std::vector<int> results;
};

TEST_F(ChatTest, ALifeDelegateReplacesAMessageAndHearsResults) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  auto censor = std::make_shared<Censor>();
  // The delegate is registered with priority 1 on alice only.
  alice->conversations().addMessageLifeDelegate(censor, 1);
  EXPECT_EQ(sendText(*alice, *bob, "这是违禁词"), 0);
  EXPECT_EQ(sendText(*alice, *bob, "你好"), 0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1; }));
  EXPECT_EQ(bob->heard[0].body.text, "你好");
  EXPECT_EQ(censor->results, std::vector<int>{0});  // the save-only one was never sent
  auto mine = alice->conversations().latestMessages(alice->conversationWith("bob"), 10);
  // The replacement is the older of the two stored messages, at index 0, and it was stored as a
  // notice.
  EXPECT_EQ(mine[0].body.kind, MessageBody::Kind::kNotice);
}

TEST_F(ChatTest, HistoryUnreadAndAQueuedMessageSurviveARelaunchOfClientsAndRelay) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  EXPECT_EQ(sendText(*alice, *bob, "第一条"), 0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1; }));

  // The relay goes away; alice writes anyway, and the message waits as "sending".
  stopRelay();
  // With no completion block and the relay down, the line is only stored locally and stays
  // kSending.
  alice->conversations().sendText(alice->conversationWith("bob"), "断线时写的", base::Value(),
                                  nullptr);
  // The wait's result is ignored; the assertions below report the stored state either way.
  pump([&] {
    auto m = alice->conversations().latestMessages(alice->conversationWith("bob"), 1);
    return !m.empty() && m[0].body.text == "断线时写的";
  });
  auto waiting = alice->conversations().latestMessages(alice->conversationWith("bob"), 1);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].status, MessageStatus::kSending);

  // Both devices relaunch; the relay comes back on its port with its saved state.
  alice = makeClient("alice");
  // Both clients are replaced by fresh ones, and the relay restarts on the same port with its
  // saved state. Bob therefore sees "第一条" unread before alice is back.
  bob = makeClient("bob");
  startRelay(port);
  ASSERT_EQ(signIn(*bob), 0);
  std::string withAlice = bob->conversationWith("alice");
  // One unread line, because only "第一条" reached the relay before it stopped.
  EXPECT_EQ(bob->conversations().conversationById(withAlice)->unreadCount, 1);
  EXPECT_EQ(bob->conversations().latestMessages(withAlice, 10).size(), 1u);

  ASSERT_EQ(signIn(*alice), 0);
  // The queued line goes out only once alice signs in again, giving bob two messages and two
  // unread.
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1; }));
  EXPECT_EQ(bob->heard[0].body.text, "断线时写的");
  auto history = bob->conversations().latestMessages(withAlice, 10);
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].body.text, "第一条");
  EXPECT_EQ(bob->conversations().totalUnreadCount(), 2);
  pump([&] {
    auto m = alice->conversations().latestMessages(alice->conversationWith("bob"), 1);
    // Alice's queued message moves from kSending to kSent only after the relay has taken it.
    return m[0].status == MessageStatus::kSent;
  });
  EXPECT_EQ(alice->conversations().latestMessages(alice->conversationWith("bob"), 1)[0].status,
            MessageStatus::kSent);
  // The queued line arrived once.
  ASSERT_TRUE(sendLastLine(*alice, *bob));
  EXPECT_EQ(bob->heard.size(), 2u);
}

TEST_F(ChatTest, ASecondLoginOfTheAccountEndsTheFirstWith1000) {
  ASSERT_EQ(signIn(*alice), 0);
  auto again = makeClient("alice");
  ASSERT_EQ(signIn(*again), 0);
  // A second sign-in of the same account ends the first client's login, and its last status
  // becomes kForceLogout.
  ASSERT_TRUE(pump([&] { return !alice->core().loginService()->isCurrentLogined(); }));
  pump([&] { return alice->statuses.back() == ConnectionStatus::kForceLogout; });
  EXPECT_EQ(alice->statuses.back(), ConnectionStatus::kForceLogout);
  EXPECT_TRUE(again->core().loginService()->isCurrentLogined());
  EXPECT_TRUE(alice->conversations().conversations().empty());  // the store is closed
}

// Moves the manual clock a second at a time, letting each try that falls due fail or be held
// (no poll in flight: the relay is away or the try is waiting), until `done` or `seconds` pass.
bool advanceThroughTries(base::ManualClock& clock, double seconds,
                         const std::function<bool()>& done) {
  // Each pass moves the clock one second and runs whatever became due. It then waits until done
  // holds or no poll is held, and returns false if that wait fails. With seconds at 60, at most 60
  // passes run.
  for (double passed = 0; passed < seconds && !done(); ++passed) {
    clock.advance(1);
    base::RunLoop::main().runPending();
    if (!base::RunLoop::main().runUntil(
            [&] { return done() || internal::RelayConnection::heldPollCount() == 0; })) {
      return false;
    }
  }
  return done();
}

// Pumps until `done` holds, moving the manual clock a second (up to a minute) each time no
// request is in flight, when the client can only be waiting for the clock to try again.
bool pumpThroughRetries(base::ManualClock& clock, const std::function<bool()>& done) {
  for (int second = 0; second < 60; ++second) {
    // Waits until done holds or no HTTP request is active. Only then is the clock moved a second,
    // so at most 60 seconds pass.
    if (!base::RunLoop::main().runUntil(
            [&] { return done() || net::HttpClient::shared().activeCount() == 0; })) {
      return false;
    }
    if (done()) return true;
    clock.advance(1);
  }
  return done();
}

TEST_F(ChatTest, AMinuteWithoutTheRelayKeepsTheSessionAndItComesBackByItself) {
  auto clock = base::testing::installManualClock();
  stopRelay();  // the relay runs as a program here, to be killed outright and keep its sessions
  tvltest::DevserverProcess relay;
  std::vector<std::string> arguments = {"--im-state", tvltest::home() + "/killed", "--im-seed", ""};
  ASSERT_TRUE(relay.start(arguments)) << relay.output();
  // The fixture's port now follows the spawned relay, so makeClient connects to it.
  port = relay.port();
  alice = makeClient("alice");
  ASSERT_EQ(signIn(*alice), 0);

  // Killing the process leaves the held poll without an answer, and the client moves to
  // kConnecting.
  relay.kill();
  ASSERT_TRUE(pump([&] { return alice->statuses.back() == ConnectionStatus::kConnecting; }));
  // A minute of tries without an answer: the waits grow to their cap, the session stays.
  EXPECT_FALSE(advanceThroughTries(
      *clock, 60, [&] { return alice->statuses.back() != ConnectionStatus::kConnecting; }))
      << "status " << static_cast<int>(alice->statuses.back());
  // A minute of failed tries leaves the status at kConnecting, so advanceThroughTries returns
  // false, and the login is kept.
  EXPECT_TRUE(alice->core().loginService()->isCurrentLogined());
  // The delay for the seventh try is already the 30-second cap.
  EXPECT_EQ(internal::RelayConnection::retryDelay(7), 30);

  // The relay restarts on the same port with the same state file, so alice's session is still
  // known to it.
  ASSERT_TRUE(relay.start(arguments, port)) << relay.output();
  // Bob writes while alice is still away (her next try waits for the clock).
  auto relayCall = [&](const std::string& path, const base::Value& body, const std::string& token) {
    // relayCall posts JSON to the relay's /im paths, adds the token header when one is given, and
    // yields an empty value if the reply does not parse.
    net::HttpRequest request;
    request.method = "POST";
    request.url = relay.baseURL() + "/im" + path;
    request.body = base::dumpJson(body);
    request.timeoutSeconds = 10;
    if (!token.empty()) request.setHeader("X-IM-Token", token);
    return base::parseJson(net::fetch(request).body).value_or(base::Value());
  };
  // Bob signs in and sends over raw HTTP, so no second client depends on the manual clock.
  auto bobLogin = relayCall("/login", {{"id", "bob"}, {"password", "bob-pw"}}, "");
  ASSERT_EQ(bobLogin["code"], 0);
  auto sent = relayCall(
      "/send",
      {{"id", "outage-1"}, {"to", "alice"}, {"body", {{"type", "text"}, {"text", "断线期间发的"}}}},
      bobLogin["data"]["token"]);
  ASSERT_EQ(sent["code"], 0);
  EXPECT_EQ(alice->statuses.back(), ConnectionStatus::kConnecting);

  // Within one capped wait the poll is answered and the client is back by itself.
  ASSERT_TRUE(advanceThroughTries(*clock, 31, [&] { return !alice->heard.empty(); }));
  // 31 seconds is one capped 30-second wait plus one, enough for alice's next poll to be answered.
  EXPECT_EQ(alice->heard[0].body.text, "断线期间发的");
  ASSERT_TRUE(pump([&] { return alice->statuses.back() == ConnectionStatus::kConnected; }));
  EXPECT_TRUE(alice->core().loginService()->isCurrentLogined());
  // No status along the way was a final failure.
  for (auto status : alice->statuses) EXPECT_NE(status, ConnectionStatus::kAutoConnectFailed);
}

TEST_F(ChatTest, AnEmptyAnswerThatCameAtOnceIsFollowedByAGrowingWaitUpToItsBound) {
  auto clock = base::testing::installManualClock();
  // A relay that holds no poll: every one is answered at once, empty.
  server->setAnswer("/im/poll", devserver::Answer::json(
                                    {{"code", 0}, {"data", {{"events", base::Value::array()}}}}));
  // Every poll is answered at once with an empty events list.
  ASSERT_EQ(signIn(*alice), 0);
  // waiting(n) holds when exactly n polls have been answered and none is held, meaning the client
  // sits between tries.
  auto waiting = [&](size_t answered) {
    return server->answeredCount("/im/poll") == answered &&
           internal::RelayConnection::heldPollCount() == 0;
  };
  ASSERT_TRUE(pump([&] { return waiting(1); }));
  // Waits after each empty answer double and stop at 8. For wait 4, advancing 3.75 s brings no new
  // poll request, and the last 0.25 s brings exactly one more answered poll.
  for (double wait : {1, 2, 4, 8, 8}) {
    SCOPED_TRACE(wait);
    size_t answered = server->answeredCount("/im/poll");
    clock->advance(wait - 0.25);
    base::RunLoop::main().runPending();
    EXPECT_EQ(server->requestCount("/im/poll"), answered);
    clock->advance(0.25);
    ASSERT_TRUE(pump([&] { return waiting(answered + 1); }));
  }
}

TEST_F(ChatTest, ARelayThatLostTheSessionIsSignedInAgainOrGivenUpWith1007) {
  struct Case {
    bool openRegistration;  // the relay takes alice's sign-in again, or knows no alice
    ConnectionStatus last;
  } cases[] = {{true, ConnectionStatus::kConnected}, {false, ConnectionStatus::kAutoConnectFailed}};
  auto clock = base::testing::installManualClock();
  int run = 0;
  // With open registration the relay takes alice's stored sign-in again and she ends kConnected.
  // Without it the relay knows no alice, and she ends kAutoConnectFailed and logged out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.openRegistration);
    alice = makeClient("alice");
    ASSERT_EQ(signIn(*alice), 0);
    // The stop answers the held poll, and the status reaches kConnecting once the clock allows the
    // next try.
    stopRelay();
    // The stop answers the held poll at once and empty, so the next one waits for the clock.
    ASSERT_TRUE(pumpThroughRetries(
        *clock, [&] { return alice->statuses.back() == ConnectionStatus::kConnecting; }));
    // Back on its port with nothing of before.
    devserver::DevServer::Options options;
    // A fresh state file per run, "lost1" then "lost2", so neither case sees any session from
    // before.
    options.port = port;
    options.messaging.openRegistration = c.openRegistration;
    options.messaging.stateFile = tvltest::home() + "/lost" + std::to_string(++run);
    server = std::make_unique<devserver::DevServer>(options);
    ASSERT_TRUE(server->start());
    if (c.openRegistration) {
      // Bob is added only in the open case, where he signs in and writes to show polling resumed.
      ASSERT_EQ(server->messagingRelay().addAccount("bob", "bob-pw", "bob").code, 0);
    }

    ASSERT_TRUE(pumpThroughRetries(*clock, [&] { return alice->statuses.back() == c.last; }));
    EXPECT_EQ(alice->core().loginService()->isCurrentLogined(), c.openRegistration);
    if (c.openRegistration) {
      // Polling goes on with the new session.
      ASSERT_EQ(signIn(*bob), 0);
      EXPECT_EQ(sendText(*bob, *alice, "又连上了"), 0);
      ASSERT_TRUE(pump([&] { return !alice->heard.empty(); }));
      EXPECT_EQ(alice->heard.back().body.text, "又连上了");
      // Bob gets a fresh client so the next case starts without his old session.
      bob = makeClient("bob");
    }
    stopRelay();
    // The fixture's relay comes back on the same port, so later tests find its accounts.
    startRelay(port);  // the fixture's relay, with its accounts
  }
}

// The relay's answer to a sign-in sent by hand, as a stranger's device would.
base::Value relaySignIn(int port, const std::string& id, const std::string& password) {
  // A bare request with no client behind it, so no device cookie is sent with the sign-in.
  net::HttpRequest request;
  request.method = "POST";
  request.url = "http://127.0.0.1:" + std::to_string(port) + "/im/login";
  request.body = base::dumpJson({{"id", id}, {"password", password}});
  request.timeoutSeconds = 10;
  return base::parseJson(net::fetch(request).body).value_or(base::Value());
}

std::string systemLog() {
  // Reads the system log under the configured home, or an empty string when the file cannot be
  // read.
  return base::readFile(base::Settings::shared().string("home") + "/log/system.log").value_or("");
}

TEST_F(ChatTest, ADeviceThatSignedInBeforeIsNotHeldByAStrangersGuesses) {
  ASSERT_EQ(signIn(*alice), 0);
  // Signing in left a device cookie for alice in the keychain.
  auto cookie = base::Keychain::shared().read("kits.messaging.device", "alice");
  ASSERT_TRUE(cookie && !cookie->empty());
  // Five wrong guesses each get code 1. After them even the right password from a bare request
  // gets kLoginErrorTooManyAttempts. Alice's own client still signs in, and the cookie text never
  // appears in the system log.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(relaySignIn(port, "alice", "guess")["code"], 1);
  EXPECT_EQ(relaySignIn(port, "alice", "alice-pw")["code"], kLoginErrorTooManyAttempts);
  EXPECT_EQ(signIn(*alice), 0);
  EXPECT_EQ(systemLog().find(*cookie), std::string::npos);
}

TEST_F(ChatTest, ASignInAgainTheRelayRefusesForAWhileWaitsAsLongAndTriesAgainByItself) {
  auto clock = base::testing::installManualClock();
  ASSERT_EQ(signIn(*alice), 0);
  stopRelay();
  ASSERT_TRUE(pumpThroughRetries(
      *clock, [&] { return alice->statuses.back() == ConnectionStatus::kConnecting; }));
  // Back with nothing of before (so alice's cookie is of no use), and a stranger's wrong password
  // has used up what the relay takes from strangers for a while.
  devserver::DevServer::Options options;
  options.port = port;
  options.messaging.openRegistration = false;
  options.messaging.stateFile = tvltest::home() + "/lost";
  // With these limits, carol's single wrong guess below is enough for the relay to refuse alice's
  // automatic sign-in for a while.
  options.messaging.signInLimits = {1, 0.01};
  server = std::make_unique<devserver::DevServer>(options);
  ASSERT_TRUE(server->start());
  ASSERT_EQ(server->messagingRelay().addAccount("alice", "alice-pw", "alice").code, 0);
  ASSERT_EQ(server->messagingRelay().addAccount("carol", "carol-pw", "carol").code, 0);
  ASSERT_EQ(relaySignIn(port, "carol", "guess")["code"], 1);

  // The client logs the relay's refusal with its wait in whole seconds.
  const std::regex refusal("refuses signing in again for ([0-9]+) s");
  std::smatch wait;
  std::string log;
  // The log is read again on every pass, so the refusal is found as soon as it is written.
  ASSERT_TRUE(pumpThroughRetries(*clock, [&] {
    log = systemLog();
    return std::regex_search(log, wait, refusal);
  }));
  double seconds = std::stod(wait[1]);
  // The wait is over 50 s. One second less keeps alice kConnecting, and the last second lets her
  // retry and connect without further clock moves.
  EXPECT_GT(seconds, 50);
  clock->advance(seconds - 1);
  base::RunLoop::main().runPending();
  EXPECT_EQ(alice->statuses.back(), ConnectionStatus::kConnecting);
  clock->advance(1);
  ASSERT_TRUE(pump([&] { return alice->statuses.back() == ConnectionStatus::kConnected; }));
  for (auto status : alice->statuses) EXPECT_NE(status, ConnectionStatus::kAutoConnectFailed);
  EXPECT_TRUE(alice->core().loginService()->isCurrentLogined());
}

TEST_F(ChatTest, BlacklistedSendersAndClientMadeCardsAreRefused) {
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  auto& contacts = *bob->core().contactService();
  int code = -100;
  // Bob blacklists alice, so her next send fails with kServiceErrorBlacklisted and is stored as
  // kFailed.
  contacts.addToBlacklist(Person("alice", "12345678"), [&](const Error& e) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(contacts.isBlacklisted(Person("alice", "12345678")));

  EXPECT_EQ(sendText(*alice, *bob, "在吗"), kServiceErrorBlacklisted);
  auto refused = alice->conversations().latestMessages(alice->conversationWith("bob"), 1);
  EXPECT_EQ(refused[0].status, MessageStatus::kFailed);

  code = -100;
  contacts.removeFromBlacklist(Person("alice", "12345678"), [&](const Error& e) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  code = -100;
  // Resending that same failed message succeeds once alice is off the list.
  alice->conversations().resendMessage(refused[0].messageId,
                                       [&](const Error& e, const Message&) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  EXPECT_EQ(code, 0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 1; }));

  // A card made on a client is refused; the relay's own card arrives.
  code = -100;
  alice->conversations().sendMessage(
      alice->conversationWith("bob"), MessageBody::makeCustom("{\"data\":{}}", "[邀约]"),
      base::Value(), [&](const Error& e, const Message&) { code = e.code; });
  ASSERT_TRUE(pump([&] { return code != -100; }));
  EXPECT_EQ(code, kServiceErrorBodyRefused);
  // A custom body posted by the relay itself is delivered as kCustom, with its summary intact.
  ASSERT_EQ(server->messagingRelay()
                .postSystemMessage("alice", "bob", false,
                                   base::Value{{"type", "custom"},
                                               {"content", "{\"data\":{}}"},
                                               {"summary", "[邀约] 骑行"}})
                .code,
            0);
  ASSERT_TRUE(pump([&] { return bob->heard.size() == 2; }));
  EXPECT_EQ(bob->heard[1].body.kind, MessageBody::Kind::kCustom);
  EXPECT_EQ(bob->heard[1].body.summary, "[邀约] 骑行");
}

// A whole blacklist asked for before a change, arriving after it, neither undoes the change
// nor stays: the list is asked for again.
TEST_F(ChatTest, AStaleBlacklistLeavesALaterChangeInPlace) {
  // The next /im/blacklist answer is held, so the fetch started before the add can only complete
  // after the add has.
  ASSERT_EQ(signIn(*bob), 0);
  auto& contacts = *bob->core().contactService();
  auto& holds = server->messagingRelay().answerHolds();
  holds.holdNext("/im/blacklist", "", "");
  int fetched = -100;
  contacts.fetchBlacklist([&](const std::vector<Person>&, const Error& e) { fetched = e.code; });
  int added = -100;
  contacts.addToBlacklist(Person("alice", "12345678"), [&](const Error& e) { added = e.code; });
  ASSERT_TRUE(pump([&] { return added != -100; }));
  ASSERT_TRUE(pump([&] { return holds.waitForHeld(1, 0); }));
  // Releasing the held answer now makes a list from before the change arrive after it.
  holds.releaseAll();
  ASSERT_TRUE(pump([&] { return fetched != -100; }));
  EXPECT_EQ(added, 0);
  // The stale list did not undo the add.
  EXPECT_TRUE(contacts.isBlacklisted(Person("alice", "12345678")));
}

TEST_F(ChatTest, ProfilesAreCachedForTheirExpiryAndTribeProfilesCompleteOnce) {
  auto clock = base::testing::installManualClock();
  ASSERT_EQ(signIn(*alice), 0);
  ASSERT_EQ(signIn(*bob), 0);
  auto& contacts = *bob->core().contactService();
  std::vector<std::string> names;
  // Each call fetches with a 3600 s expiry and waits for one more recorded name.
  auto fetch = [&] {
    size_t before = names.size();
    contacts.fetchProfile(Person("alice", "12345678"), 3600, nullptr,
                          [&](bool ok, const ProfileItem& item) {
                            EXPECT_TRUE(ok);
                            names.push_back(item.displayName);
                          });
    pump([&] { return names.size() > before; });
  };
  fetch();
  fetch();
  // The second fetch within the expiry is served without a request, and after 3601 s a new request
  // goes out.
  EXPECT_EQ(server->requestCount("/im/profile"), 1u);
  clock->advance(3601);
  fetch();
  EXPECT_EQ(server->requestCount("/im/profile"), 2u);
  EXPECT_EQ(names, (std::vector<std::string>{"alice的昵称", "alice的昵称", "alice的昵称"}));

  // The application's block answers twice; the kit completes once.
  contacts.setTribeProfileBlock([](const Tribe& tribe, ContactService::ProfileProgress progress,
                                   ContactService::ProfileCompletion completion) {
    ProfileItem item;
    item.displayName = tribe.name;
    if (progress) progress(item);
    // The block completes twice, first true then false, and only the first reaches the caller.
    completion(true, item);
    completion(false, item);
  });
  int completions = 0;
  contacts.fetchTribeProfile(Tribe{"7", "骑行群", "", "alice"}, nullptr,
                             [&](bool ok, const ProfileItem& item) {
                               EXPECT_TRUE(ok);
                               EXPECT_EQ(item.displayName, "骑行群");
                               ++completions;
                             });
  // Completion is delivered from the run loop, not inside fetchTribeProfile.
  EXPECT_EQ(completions, 0);
  base::RunLoop::main().runPending();
  EXPECT_EQ(completions, 1);
}

TEST_F(ChatTest, PushBlocksHearAPushInPriorityOrder) {
  auto& push = MessagingAPI::sharedInstance().pushService();
  std::vector<std::string> heard;
  push.addPushHandlingBlock(
      [&](const PushResult& r) { heard.push_back("low " + r.conversationId); }, "low", 0);
  push.addPushHandlingBlock([&](const PushResult& r) { heard.push_back("high"); }, "high", 5);
  // Neither block runs inside deliverPush, and after the run loop the priority-5 block comes
  // before the priority-0 one.
  testing::deliverPush(PushResult{true, 2, "p:alice", ConversationKind::kPerson});
  EXPECT_TRUE(heard.empty());
  base::RunLoop::main().runPending();
  EXPECT_EQ(heard, (std::vector<std::string>{"high", "low p:alice"}));
  // Removing the blocks keeps them from calling into this test's locals later.
  push.removeAll();
}

}  // namespace
}  // namespace kits::messaging
