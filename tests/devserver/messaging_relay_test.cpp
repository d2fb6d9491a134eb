/*
 * Drives the messaging relay end to end. Most tests start it inside a DevServer through
 * RelayTest::start and reach its /im paths over HTTP with call, login, sendText and textsFor.
 * Others run the dev server as a child process that can be killed, and a few work on ImState and
 * RelayStore directly. A sign-in answers a token that later calls carry in the X-IM-Token header,
 * and a poll's cursor both picks the events after it and acknowledges those up to it. Tests that
 * restart reuse one state path under the test's home, so each start reads what the one before
 * stored.
 */
#include "devserver/messaging_relay.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <regex>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "devserver/sign_in_throttle.h"
#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/sqlite_db.h"
#include "platform/net/data_transfer.h"
#include "tests/support/devserver_process.h"
#include "tests/support/raw_connection.h"
#include "tests/support/test_environment.h"

namespace devserver {
namespace {

// Each test configures the relay through start, which builds a new in-process server. Tests that
// run the dev server as a child process set baseURL from that process instead, so call and the
// helpers built on it reach whichever server is running.
class RelayTest : public ::testing::Test {
 protected:
  // Assigning a new DevServer destroys any earlier one; tests that restart on the same state file
  // call stop first. A failing ASSERT here returns only from start, so the test itself goes on
  // until a later check fails.
  void start(MessagingRelay::Options relay) {
    DevServer::Options options;
    options.messaging = relay;
    server = std::make_unique<DevServer>(options);
    ASSERT_TRUE(server->start());
    baseURL = server->baseURL();
  }

  // The relay's answer {"code", "data"} to a call (status 0 when nothing came back).
  base::Value call(const std::string& method, const std::string& path, const base::Value& body,
                   const std::string& token = "", double timeout = 10) {
    net::HttpRequest request;
    request.method = method;
    // Every relay path sits under /im on the server's base URL. Tests that hold polls for long
    // pass a timeout longer than the default ten seconds, so the call outlasts anything they wait
    // for.
    request.url = baseURL + "/im" + path;
    request.timeoutSeconds = timeout;
    // Only a POST carries a body. GET calls pass nullptr, which is ignored here, and put their
    // parameters in the path.
    if (method == "POST") request.body = base::dumpJson(body);
    if (!token.empty()) request.setHeader("X-IM-Token", token);
    auto answer = base::parseJson(net::fetch(request).body);
    // An empty or unparseable answer, as from a call that timed out, becomes {"code": -1}, so a
    // lost answer shows up as a wrong code in the checks.
    return answer ? *answer : base::Value{{"code", -1}};
  }

  std::string login(const std::string& id, const std::string& password) {
    // The name sent is the id itself. With registration open, an id the relay does not know is
    // signed up by this call, which is why most tests sign people in without adding accounts
    // first. Any nonzero code yields an empty token.
    auto answer = call("POST", "/login", {{"id", id}, {"password", password}, {"name", id}});
    return answer["code"] == 0 ? answer["data"]["token"].get<std::string>() : "";
  }

  // Bob's messages after `after`, by text.
  std::vector<std::string> textsFor(const std::string& token, int64_t after = 0) {
    // The cursor both selects the events returned and acknowledges those up to it, so
    // textsFor(bob, 2) drops events 1 and 2 for good, while after 0 acknowledges nothing. A poll
    // on an empty queue can be held, so tests that expect no texts set pollHoldSeconds to 0 or
    // stop the relay first.
    auto answer = call("GET", "/poll?after=" + std::to_string(after), nullptr, token);
    std::vector<std::string> texts;
    for (const auto& e : answer["data"]["events"]) {
      // Only message events count. A message body with no text, such as a picture, adds an empty
      // string.
      if (e["kind"] == "message") texts.push_back(e["message"]["body"].value("text", ""));
    }
    return texts;
  }

  // `id` is the client's own message id. A repeat of the same id from the same sender is answered
  // as the first was and delivered once, which the retry tests rely on.
  int sendText(const std::string& token, const std::string& id, const std::string& to,
               const std::string& text) {
    return call("POST", "/send",
                {{"id", id}, {"to", to}, {"body", {{"type", "text"}, {"text", text}}}},
                token)["code"];
  }

  // After a start this path holds a SQLite store, with -wal and -shm files beside it once the
  // store has been written.
  std::string stateFile() const { return tvltest::home() + "/im-state"; }

  std::unique_ptr<DevServer> server;
  std::string baseURL;
};

// Two accounts share one password, so a plaintext copy anywhere in the saved state would be found
// by the search after the stop.
TEST_F(RelayTest, TheStateFileKeepsOnlyDigestsAndBringsEverythingBack) {
  MessagingRelay::Options options;
  // With registration closed, accounts come only from addAccount, and an unknown id is answered
  // kNoSuchAccount.
  options.openRegistration = false;
  options.stateFile = stateFile();
  start(options);
  ASSERT_EQ(server->messagingRelay().addAccount("alice", "same-password", "Alice").code, 0);
  ASSERT_EQ(server->messagingRelay().addAccount("bob", "same-password", "Bob").code, 0);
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
  // The saved state is searched as raw bytes, and neither the shared password nor alice's session
  // token may appear in it.
  EXPECT_EQ(saved->find("same-password"), std::string::npos);
  EXPECT_EQ(saved->find(token), std::string::npos);

  start(options);
  // A wrong password for bob gives kWrongPassword rather than kNoSuchAccount after the restart, so
  // the account itself came back from the file.
  EXPECT_EQ(call("POST", "/login", {{"id", "bob"}, {"password", "wrong"}})["code"],
            im::kWrongPassword);
  std::string bob = login("bob", "same-password");
  auto events = call("GET", "/poll?after=0", nullptr, bob)["data"]["events"];
  ASSERT_EQ(events.size(), 1u);
  // The one message sent before the stop is the whole queue, and its non-ASCII text comes back
  // byte for byte.
  EXPECT_EQ(events[0]["message"]["body"]["text"], "你好");
  // The session of before the restart is still alice's.
  EXPECT_EQ(call("GET", "/tribe/mine", nullptr, token)["code"], 0);
}

// Two polls of different people are held. An event wakes only its receiver's poll, and the stop
// answers the rest.
TEST_F(RelayTest, PollsAreHeldUntilAnEventAndStopWakesThem) {
  MessagingRelay::Options options;
  // Beyond the calls' own time-out: only an event or the stop answers them.
  options.pollHoldSeconds = 3600;
  start(options);
  std::string bob = login("bob", "pw");
  std::string dave = login("dave", "pw");
  ASSERT_FALSE(login("carol", "pw").empty());
  // std::launch::async puts each poll on its own thread, so the test goes on while the relay holds
  // it.
  auto held = std::async(std::launch::async,
                         [&] { return call("GET", "/poll?after=0", nullptr, bob, 30); });
  auto daves = std::async(std::launch::async,
                          [&] { return call("GET", "/poll?after=0", nullptr, dave, 30); });
  // Both polls must be held before the notice is posted. Otherwise bob's poll could arrive after
  // the notice and be answered without ever being held.
  ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(2));

  ASSERT_EQ(
      server->messagingRelay()
          .postSystemMessage("carol", "bob", false, {{"type", "notice"}, {"content", "系统通知"}})
          .code,
      0);
  auto answer = held.get();
  ASSERT_EQ(answer["data"]["events"].size(), 1u);
  // Dave's poll goes on waiting: the notice is not his.
  EXPECT_EQ(daves.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  // The notice's sequence number becomes the next cursor, which acknowledges it.
  int64_t seq = answer["data"]["events"][0]["seq"];

  // Acknowledged events are gone; a new poll is held until the server stops.
  auto again = std::async(std::launch::async, [&] {
    return call("GET", "/poll?after=" + std::to_string(seq), nullptr, bob, 30);
  });
  // Dave's first poll and bob's new one are the two held now.
  ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(2));
  server->stop();
  EXPECT_EQ(again.get()["code"], 0);
  EXPECT_EQ(daves.get(), (base::Value{{"code", 0}, {"data", {{"events", base::Value::array()}}}}));
}

// The answer to a poll let go with no events: at the stop, at the end of its hold, or when a newer
// poll takes its place.
base::Value noEvents() {
  return base::Value{{"code", 0}, {"data", {{"events", base::Value::array()}}}};
}

TEST_F(RelayTest, ASessionHoldsOnePollANewerOneAnswersTheOlderAtOnce) {
  MessagingRelay::Options options;
  options.pollHoldSeconds = 3600;  // only an event, a newer poll or the stop answers them
  start(options);
  std::string bob = login("bob", "pw");
  std::string dave = login("dave", "pw");
  // The inner lambda copies the token because the asynchronous call can outlive this lambda's
  // parameter.
  auto poll = [&](const std::string& token) {
    return std::async(std::launch::async,
                      [this, token] { return call("GET", "/poll?after=0", nullptr, token, 30); });
  };
  auto daves = poll(dave);
  // Waiting for dave's poll first means the count of two at the next wait includes bob's first
  // poll.
  ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(1));
  auto older = poll(bob);
  ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(2));
  for (int i = 0; i < 5; ++i) {
    auto newer = poll(bob);
    // get blocks until the older poll's answer arrives. With a one-hour hold, only the newer poll
    // of bob's can have caused it.
    EXPECT_EQ(older.get(), noEvents()) << i;
    older = std::move(newer);
  }
  // Bob's newest and dave's only.
  EXPECT_TRUE(server->messagingRelay().waitForHeldPolls(2, 60, true));
  EXPECT_EQ(server->messagingRelay()
                .postSystemMessage("carol", "bob", false, {{"type", "notice"}, {"content", "通知"}})
                .code,
            0);
  EXPECT_EQ(older.get()["data"]["events"].size(), 1u);
  EXPECT_EQ(daves.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  server->stop();
  EXPECT_EQ(daves.get(), noEvents());
}

// A held poll's client closes or resets its connection while another client's poll stays held. The
// relay must count the gone poll out without any event arriving.
TEST_F(RelayTest, APollWhoseClientWentAwayIsDroppedAtOnce) {
  MessagingRelay::Options options;
  options.pollHoldSeconds = 3600;
  start(options);
  std::string bob = login("bob", "pw");
  std::string alice = login("alice", "pw");
  // The port is the digits after the last colon of the base URL, needed for raw connections.
  int port = std::stoi(baseURL.substr(baseURL.rfind(':') + 1));
  // A raw request lets the test close the socket under a poll the relay is holding.
  auto pollHead = [](const std::string& token) {
    return "GET /im/poll?after=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-IM-Token: " + token + "\r\n\r\n";
  };
  tvltest::RawConnection staying(port);
  ASSERT_TRUE(staying.send(pollHead(bob)));
  ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(1));
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "closed");
    tvltest::RawConnection leaving(port);
    ASSERT_TRUE(leaving.send(pollHead(alice)));
    ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(2));
    leaving.close(reset);
    // The held count falls back to bob's one poll with no event posted, so the relay noticed the
    // client going.
    EXPECT_TRUE(server->messagingRelay().waitForHeldPolls(1, 30, true));
  }
  // The poll that stayed is answered as ever.
  ASSERT_EQ(server->messagingRelay()
                .postSystemMessage("carol", "bob", false, {{"type", "notice"}, {"content", "通知"}})
                .code,
            0);
  EXPECT_NE(staying.readUntil("通知").find("通知"), std::string::npos);
}

// Two raw connections of bob's one session keep polling. After one notice, exactly one answer goes
// out, and both settle held again.
TEST_F(RelayTest, TwoConnectionsOfASessionPollingAgainAtOnceSettleWithBothHeld) {
  MessagingRelay::Options options;
  options.pollHoldSeconds = 3600;  // only an event or the stop answers a poll held on
  start(options);
  std::string bob = login("bob", "pw");
  ASSERT_FALSE(login("carol", "pw").empty());
  int port = std::stoi(baseURL.substr(baseURL.rfind(':') + 1));
  // Each polls again as soon as it is answered, after the last event it was handed.
  std::mutex mu;
  int answers = 0;
  std::vector<std::string> heard;
  std::atomic<bool> stopping = false;
  // Each round opens a fresh connection, polls after the highest sequence number heard so far, and
  // reads one answer. `stopping` ends the rounds once the test is over.
  auto client = [&] {
    int64_t after = 0;
    while (!stopping) {
      tvltest::RawConnection connection(port);
      if (!connection.send("GET /im/poll?after=" + std::to_string(after) +
                           " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-IM-Token: " + bob + "\r\n\r\n")) {
        return;
      }
      std::string answer = connection.readAnswer(120);
      // The body starts at the blank line that ends the headers. If there is none, find gives
      // npos, min clamps it to the length, and the empty body fails to parse, so the round counts
      // an answer and polls again.
      auto body = base::parseJson(answer.substr(std::min(answer.size(), answer.find("\r\n\r\n"))));
      std::lock_guard lock(mu);
      ++answers;
      if (!body || (*body)["code"] != 0) continue;
      for (const auto& e : (*body)["data"]["events"]) {
        // Keeping the highest seq as the next cursor acknowledges everything heard, so no event is
        // heard twice.
        after = std::max(after, e["seq"].get<int64_t>());
        heard.push_back(e["message"]["body"]["content"]);
      }
    }
  };
  // A jthread joins when destroyed. These are declared before stopAll, so they are destroyed after
  // it: by the time the joins wait, the stop has answered their held polls and `stopping` is set.
  std::jthread first(client);
  std::jthread second(client);
  // Before the clients are joined, whatever the test's end: the stop answers the polls held.
  struct AtEnd {
    std::function<void()> run;
    // Runs on every way out of the test, including an ASSERT that returns early.
    ~AtEnd() { run(); }
  } stopAll{[&] {
    stopping = true;
    server->stop();
  }};
  MessagingRelay& relay = server->messagingRelay();
  ASSERT_TRUE(relay.waitForHeldPolls(2));
  // The number of answers the two clients needed to settle; the notice must add exactly one to it.
  int settled = 0;
  {
    std::lock_guard lock(mu);
    settled = answers;
  }
  // A change answers one of them; it polls again and is held with the other, which heard
  // nothing meanwhile.
  ASSERT_EQ(
      relay.postSystemMessage("carol", "bob", false, {{"type", "notice"}, {"content", "通知"}})
          .code,
      0);
  ASSERT_TRUE(relay.waitForHeldPolls(2));
  {
    std::lock_guard lock(mu);
    // There is exactly one more answer: the notice woke one poll, and the other connection, still
    // held, heard nothing.
    EXPECT_EQ(answers, settled + 1);
    EXPECT_EQ(heard, std::vector<std::string>{"通知"});
  }
}

// Three polls of one session held, each newer one holding the older on: when the newest's client
// goes, the next newest hears the next change at once. One still held on is answered empty at
// the stop (as at the end of its hold): what came after its cursor went to a newer poll.
TEST_F(RelayTest, WhenASessionsNewestPollGoesTheNextNewestTakesItsPlace) {
  MessagingRelay::Options options;
  options.pollHoldSeconds = 3600;  // only a change or the stop answers a poll held on
  // No older poll is answered at once, so each newer poll of the session holds the one before it
  // on.
  options.pollsAnsweredAtOnce = {0, 0};
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "closed");
    start(options);
    MessagingRelay& relay = server->messagingRelay();
    std::string bob = login("bob", "pw");
    int port = server->port();
    tvltest::RawConnection oldest(port);
    tvltest::RawConnection next(port);
    tvltest::RawConnection newest(port);
    int held = 0;
    // The polls are sent one at a time, each waited on until held, so oldest, next and newest is
    // the order the relay saw.
    for (auto* connection : {&oldest, &next, &newest}) {
      ASSERT_TRUE(connection->send(
          "GET /im/poll?after=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-IM-Token: " + bob + "\r\n\r\n"));
      ASSERT_TRUE(relay.waitForHeldPolls(++held));
    }
    // Closing the newest poll's client leaves two held. The next newest then takes its place as
    // the one changes go to.
    newest.close(reset);
    ASSERT_TRUE(relay.waitForHeldPolls(2, 30, true));
    ASSERT_EQ(
        relay.postSystemMessage("carol", "bob", false, {{"type", "notice"}, {"content", "通知"}})
            .code,
        0);
    EXPECT_NE(next.readUntil("通知").find("通知"), std::string::npos);
    server->stop();
    // The stop answers the oldest poll empty, because the notice after its cursor went to a newer
    // poll.
    std::string last = oldest.readAnswer();
    EXPECT_NE(last.find(R"({"code":0,"data":{"events":[]}})"), std::string::npos) << last;
  }
}

// Bob has three messages, numbered 1 to 3. Each cursor below is refused with 400, and none of them
// acknowledges anything.
TEST_F(RelayTest, APollCursorThatIsNotAWholeNumberIsRefusedAndDropsNothing) {
  MessagingRelay::Options options;
  options.pollHoldSeconds = 0;
  start(options);
  std::string alice = login("alice", "pw");
  std::string bob = login("bob", "pw");
  for (const char* text : {"一", "二", "三"}) ASSERT_EQ(sendText(alice, text, "bob", text), 0);
  int port = std::stoi(baseURL.substr(baseURL.rfind(':') + 1));
  // The cursors: trailing letters, a minus, an empty value, a fraction, a plus, a percent-encoded
  // space, hex, a number beyond 64 bits, and a second `after` parameter.
  for (const char* after :
       {"2abc", "-1", "", "1.5", "+2", "%202", "0x2", "99999999999999999999", "2&after=x"}) {
    SCOPED_TRACE(after);
    // Sent raw, so the cursor reaches the relay exactly as written and the HTTP status can be
    // read.
    std::string answer = tvltest::rawAnswer(port, std::string("GET /im/poll?after=") + after +
                                                      " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                      "Connection: close\r\nX-IM-Token: " +
                                                      bob + "\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << answer;
  }
  // All three messages remain, so no refused cursor acknowledged any of them.
  EXPECT_EQ(textsFor(bob), (std::vector<std::string>{"一", "二", "三"}));
  // Cursor 2 returns only the third message and acknowledges the first two.
  EXPECT_EQ(textsFor(bob, 2), std::vector<std::string>{"三"});
}

// A second sign-in of alice makes her first token answer kSignedInElsewhere. Clients may send only
// nonempty text and pictures.
TEST_F(RelayTest, ASecondLoginEndsTheFirstSessionAndClientsSendOnlyTextAndPictures) {
  start(MessagingRelay::Options{});
  std::string first = login("alice", "pw");
  std::string second = login("alice", "pw");
  EXPECT_EQ(call("GET", "/poll?after=0", nullptr, first)["code"], im::kSignedInElsewhere);
  // A token the relay never issued gives kNoSession, not kSignedInElsewhere.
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
  // Client ids run from 1 to 5, one per case, so no case is taken for a retry of another.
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
  // The retry is answered with the first send's relay id: the sender and the client's id joined by
  // a slash.
  EXPECT_EQ(again["data"]["id"], "alice/1");
  std::string bob = login("bob", "pw");
  // Bob's new session sees only the text and the picture. The refused bodies left nothing, and the
  // retry added nothing.
  EXPECT_EQ(call("GET", "/poll?after=0", nullptr, bob)["data"]["events"].size(), 2u);
}

TEST(ImStateTest, APollStartBeyondTheQueueAndABrokenSaveLoseNothing) {
  ImState state(false);
  state.addAccount("bob", "pw", "Bob");
  state.postSystemMessage("carol", "bob", false, {{"type", "notice"}, {"content", "通知"}});
  // A client that counted further with a relay that has since lost its state.
  EXPECT_EQ(state.eventsAfter("bob", 50).size(), 1u);
  // Cursor 1 acknowledges the event, leaving none.
  EXPECT_EQ(state.eventsAfter("bob", 1).size(), 0u);

  base::Value saved = state.save();
  // One event without a sequence number makes the whole save unloadable.
  saved["queues"]["bob"]["events"].push_back({{"kind", "message"}});  // no sequence number
  EXPECT_FALSE(state.load(saved));
  EXPECT_FALSE(state.load(base::Value::array()));
  // Both refused loads left the account as it was.
  EXPECT_EQ(state.login("bob", "pw", "").code, 0);  // unchanged by the refused loads
}

// The seed gives user 10002 conversations, one card and a tribe. The test checks them once seeded
// and again after a restart on the same state file.
TEST_F(RelayTest, TheSeedGivesAccountsATribeConversationsAndACard) {
  MessagingRelay::Options options;
  options.openRegistration = false;
  options.seedFile = tvltest::sourceDir() + "/devserver/im_seed.json";
  options.stateFile = stateFile();
  // The card's picture names the server as it runs, in a store kept over a restart on another
  // port too.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "seeded" : "restarted");
    // The second pass stops the first server and starts another on the same state file. Its base
    // URL can differ from the first one's.
    if (run == 1) server->stop();
    start(options);
    std::string token = login("10002", "demo1002");
    ASSERT_FALSE(token.empty());
    auto events = call("GET", "/poll?after=0", nullptr, token)["data"]["events"];
    int cards = 0;
    for (const auto& e : events) {
      const auto& body = e["message"]["body"];
      if (body["type"] != "custom") continue;
      // A card's content is itself a JSON text, parsed here to reach its data.
      auto content = base::parseJson(body["content"].get<std::string>());
      ASSERT_TRUE(content);
      const auto& data = (*content)["data"];
      EXPECT_TRUE(data.contains("invtieTime") && data.contains("inviteID"));
      // The card's picture names this run's base URL, so the server's address is filled into the
      // card, after a restart too.
      EXPECT_EQ(data["userImg"], baseURL + "/web/people/photo_lake.png");
      ++cards;
    }
    EXPECT_EQ(cards, 1);
    EXPECT_GE(events.size(), 5u);
    auto tribes = call("GET", "/tribe/mine", nullptr, token)["data"];
    ASSERT_EQ(tribes.size(), 1u);
    EXPECT_EQ(tribes[0]["name"], "周末骑行小分队");
  }
}

// A state file of earlier versions (one JSON document) with alice, and bob with one message
// from her waiting.
std::string earlierStateFile() {
  // Built through ImState itself, so the file has exactly the layout a save of such a state has.
  ImState state(false);
  state.addAccount("alice", "alice-pw", "Alice");
  state.addAccount("bob", "bob-pw", "Bob");
  EXPECT_EQ(state
                .send("alice",
                      {{"id", "m1"}, {"to", "bob"}, {"body", {{"type", "text"}, {"text", "早"}}}})
                .code,
            0);
  // The save as one JSON text, the form the relay moves into its SQLite store when it starts.
  return base::dumpJson(state.save(), 1);
}

bool isSqliteFile(const std::string& path) {
  auto bytes = base::readFile(path);
  // Every SQLite database file begins with these 16 bytes, NUL included. The explicit length keeps
  // the NUL, which would otherwise end the literal.
  return bytes && bytes->starts_with(std::string("SQLite format 3\0", 16));
}

// Messages, a blacklist entry and a tribe are made on a child process, which is then killed
// without a stop. Everything that was answered must be there after the restart, and so must an
// acknowledgement made between two kills.
TEST_F(RelayTest, AKilledRelayKeepsEverythingItAnswered) {
  tvltest::DevserverProcess relay;
  std::vector<std::string> arguments = {"--im-state", stateFile(), "--im-seed", ""};
  ASSERT_TRUE(relay.start(arguments)) << relay.output();
  baseURL = relay.baseURL();
  std::string alice = login("alice", "alice-pw");
  std::string bob = login("bob", "bob-pw");
  ASSERT_FALSE(login("carol", "carol-pw").empty());
  for (int i = 1; i <= 5; ++i) {
    ASSERT_EQ(sendText(alice, std::to_string(i), "bob", "消息" + std::to_string(i)), 0);
  }
  ASSERT_EQ(call("POST", "/blacklist/add", {{"person", "carol"}}, bob)["code"], 0);
  ASSERT_EQ(call("POST", "/tribe/create", {{"name", "夜跑"}}, alice)["code"], 0);

  relay.kill();
  // Restarted on the same port, so baseURL and the tokens issued before still apply.
  ASSERT_TRUE(relay.start(arguments, relay.port())) << relay.output();
  // The sessions survive too: nobody signs in again.
  EXPECT_EQ(textsFor(bob), (std::vector<std::string>{"消息1", "消息2", "消息3", "消息4", "消息5"}));
  EXPECT_EQ(call("GET", "/blacklist", nullptr, bob)["data"], base::Value({"carol"}));
  EXPECT_EQ(call("GET", "/tribe/mine", nullptr, alice)["data"].size(), 1u);
  // A wrong password is refused as wrong, so alice's account came back with its digest.
  EXPECT_EQ(call("POST", "/login", {{"id", "alice"}, {"password", "attacker"}})["code"],
            im::kWrongPassword);
  // What bob acknowledged stays acknowledged after another kill.
  int64_t last = call("GET", "/poll?after=0", nullptr, bob)["data"]["events"].back()["seq"];
  ASSERT_EQ(sendText(alice, "6", "bob", "消息6"), 0);
  // The cursor acknowledges messages 1 to 5 and returns only the sixth.
  EXPECT_EQ(textsFor(bob, last), std::vector<std::string>{"消息6"});
  relay.kill();
  ASSERT_TRUE(relay.start(arguments, relay.port())) << relay.output();
  // After the second kill, a poll after 0 gives only the sixth message: the acknowledgement had
  // been stored.
  EXPECT_EQ(textsFor(bob), std::vector<std::string>{"消息6"});
}

// Sends arriving together are committed in one transaction, and nothing is answered or woken
// before the commit. A refused commit is undone whole.
TEST_F(RelayTest, ChangesArrivingTogetherAreStoredInOneTransactionBeforeAnyIsAnswered) {
  MessagingRelay::Options options;
  options.pollHoldSeconds = 3600;
  options.stateFile = stateFile();
  start(options);
  MessagingRelay& relay = server->messagingRelay();
  std::string bob = login("bob", "pw");
  std::vector<std::string> senders;
  // Eight senders, so the eight sends are distinct messages even with one client id.
  for (int i = 0; i < 8; ++i) senders.push_back(login("s" + std::to_string(i), "pw"));
  auto bobs = std::async(std::launch::async,
                         [&] { return call("GET", "/poll?after=0", nullptr, bob, 30); });
  ASSERT_TRUE(relay.waitForHeldPolls(1));

  // Stored in one batch; nothing (the sends, bob's poll) is answered before.
  auto sendAll = [&](const std::string& id) {
    std::vector<std::future<int>> sends;
    for (size_t i = 0; i < senders.size(); ++i) {
      // Each send runs on its own thread. The text adds the sender's index so bob's texts can be
      // told apart.
      sends.push_back(std::async(std::launch::async, [this, &senders, i, id] {
        return sendText(senders[i], id, "bob", id + " " + std::to_string(i));
      }));
    }
    return sends;
  };
  // Commits are counted before the batch, so the check below can see exactly one more.
  size_t commits = relay.storeCommits();
  // While commits are paused, changes wait to be stored, and their answers wait with them.
  relay.pauseCommits(true);
  auto sends = sendAll("a");
  // All eight sends are waiting on the store, so they will share one commit.
  ASSERT_TRUE(relay.waitForAnswersAwaitingStore(senders.size()));
  // Bob's poll has not been woken by changes not yet stored.
  EXPECT_EQ(bobs.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  relay.pauseCommits(false);
  for (auto& send : sends) EXPECT_EQ(send.get(), 0);
  EXPECT_EQ(bobs.get()["data"]["events"].size(), senders.size());
  EXPECT_EQ(relay.storeCommits(), commits + 1);

  // A batch the store refuses is undone whole: every send hears so, bob's poll hears nothing
  // and goes on waiting, and the retries go out once.
  int64_t seen = static_cast<int64_t>(senders.size());
  bobs = std::async(std::launch::async, [&] {
    return call("GET", "/poll?after=" + std::to_string(seen), nullptr, bob, 30);
  });
  ASSERT_TRUE(relay.waitForHeldPolls(1));
  relay.pauseCommits(true);
  sends = sendAll("b");
  ASSERT_TRUE(relay.waitForAnswersAwaitingStore(senders.size()));
  // The paused batch's write will fail once.
  ASSERT_TRUE(relay.failNextStoreWrites(1));
  relay.pauseCommits(false);
  for (auto& send : sends) EXPECT_EQ(send.get(), im::kNotSaved);
  EXPECT_EQ(bobs.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  // The retries with the same client ids are answered 0, because the refused batch left nothing
  // behind to match them.
  for (auto& send : sendAll("b")) EXPECT_EQ(send.get(), 0);
  EXPECT_EQ(bobs.get()["code"], 0);
  // Stopped, the relay answers polls at once, so textsFor does not wait.
  relay.stop();  // later polls are answered at once
  auto texts = textsFor(bob, seen);
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> once;
  for (size_t i = 0; i < senders.size(); ++i) once.push_back("b " + std::to_string(i));
  // Each "b" text arrives exactly once, sorted here because concurrent sends arrive in no fixed
  // order.
  EXPECT_EQ(texts, once);
}

// Sixteen senders each send ten messages at the same time. After the kill, bob's queue must hold
// exactly the texts that were answered 0.
TEST_F(RelayTest, AKilledRelayKeepsEverySendItAnsweredWhileManyCameAtOnce) {
  tvltest::DevserverProcess relay;
  std::vector<std::string> arguments = {"--im-state", stateFile(), "--im-seed", ""};
  ASSERT_TRUE(relay.start(arguments)) << relay.output();
  baseURL = relay.baseURL();
  std::string bob = login("bob", "pw");
  constexpr int kSenders = 16, kEach = 10;
  std::vector<std::future<std::vector<std::string>>> senders;
  for (int s = 0; s < kSenders; ++s) {
    senders.push_back(std::async(std::launch::async, [this, s] {
      std::string token = login("s" + std::to_string(s), "pw");
      std::vector<std::string> answered;
      for (int i = 0; i < kEach; ++i) {
        std::string text = std::to_string(s) + "/" + std::to_string(i);
        if (sendText(token, text, "bob", text) == 0) answered.push_back(text);
      }
      return answered;
    }));
  }
  std::vector<std::string> answered;
  for (auto& sender : senders) {
    auto texts = sender.get();
    answered.insert(answered.end(), texts.begin(), texts.end());
  }
  relay.kill();
  ASSERT_TRUE(relay.start(arguments, relay.port())) << relay.output();
  auto texts = textsFor(bob);
  std::sort(texts.begin(), texts.end());
  std::sort(answered.begin(), answered.end());
  // Every one of the 160 sends was answered 0.
  EXPECT_EQ(answered.size(), size_t{kSenders * kEach});
  EXPECT_EQ(texts, answered);
}

// A JSON state file of an earlier version is moved into a SQLite store at the same path. Its bytes
// are kept beside it, with .json added to the name.
TEST_F(RelayTest, AStateFileOfEarlierVersionsMovesIntoTheStoreWithoutLoss) {
  std::string earlier = earlierStateFile();
  ASSERT_TRUE(base::writeFileAtomically(stateFile(), earlier));
  MessagingRelay::Options options;
  options.openRegistration = false;
  options.stateFile = stateFile();
  for (int run = 0; run < 2; ++run) {  // moved in, then read from the store
    start(options);
    EXPECT_TRUE(isSqliteFile(stateFile()));
    // The JSON copy stays unchanged on both passes.
    EXPECT_EQ(base::readFile(stateFile() + ".json"), earlier);
    std::string bob = login("bob", "bob-pw");
    ASSERT_FALSE(bob.empty());
    EXPECT_EQ(textsFor(bob), std::vector<std::string>{"早"});
    server->stop();
  }
}

// Three damaged state files. The relay refuses to start and leaves each one untouched. Told to
// start afresh, it moves the bytes to .damaged, starts a new store from the seed, and keeps the
// ids it could still read from being claimed.
TEST_F(RelayTest, AStateThatCannotBeReadIsKeptAndItsAccountsStayTheirOwners) {
  std::string earlier = earlierStateFile();
  struct Case {
    const char* what;
    std::string bytes;
    bool idsKnown;  // alice's id can still be read
  } cases[] = {
      {"cut short", earlier.substr(0, earlier.size() - 2), true},
      {"a counter out of range",
       std::regex_replace(earlier, std::regex("\"nextSeq\": \\d+"),
                          "\"nextSeq\": 9223372036854775807"),
       true},
      {"not JSON at all", "\x01\x02garbage", false},
  };
  MessagingRelay::Options options;
  options.seedFile = tvltest::sourceDir() + "/devserver/im_seed.json";
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One state file per case, so no case's .damaged file collides with another's.
    options.stateFile = stateFile() + std::to_string(++n);
    ASSERT_TRUE(base::writeFileAtomically(options.stateFile, c.bytes));
    DevServer::Options refusing;
    refusing.messaging = options;
    EXPECT_FALSE(DevServer(refusing).start());
    EXPECT_EQ(base::readFile(options.stateFile), c.bytes);

    // startAfresh is meant for this start only. It is reset so the restart below reads the new
    // store normally.
    options.startAfresh = true;
    start(options);
    options.startAfresh = false;
    EXPECT_EQ(base::readFile(options.stateFile + ".damaged"), c.bytes);
    EXPECT_TRUE(isSqliteFile(options.stateFile));
    // An id still read from the damaged file is known, so a wrong password for it gives
    // kWrongPassword. Where no id could be read, alice is unknown.
    EXPECT_EQ(call("POST", "/login", {{"id", "alice"}, {"password", "attacker"}})["code"],
              c.idsKnown ? im::kWrongPassword : im::kNoSuchAccount);
    EXPECT_EQ(call("POST", "/login", {{"id", "10002"}, {"password", "demo1002"}})["code"], 0);
    // New people may still register while the lost accounts are known; never when they are not,
    // even after a restart.
    server->stop();
    start(options);
    // Dave is a new id. Sign-up stays open only when the damaged file's ids are known, and stays
    // closed after a restart when they are not.
    EXPECT_EQ(call("POST", "/login", {{"id", "dave"}, {"password", "pw"}})["code"],
              c.idsKnown ? 0 : im::kNoSuchAccount);
    // In every case, alice's id cannot be taken by a sign-up with another password.
    EXPECT_NE(call("POST", "/login", {{"id", "alice"}, {"password", "attacker"}})["code"], 0);
    server->stop();
  }
}

std::filesystem::perms modeOf(const std::string& path) {
  return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

// Mode 0600: read and write for the owner only.
constexpr auto kOwnerOnly =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// The program refuses a damaged JSON state and exits nonzero. Given --im-fresh, it moves the state
// aside owner-only, and a second damaged store goes to a numbered name beside the first.
TEST_F(RelayTest, TheProgramRefusesADamagedStateAndStartsAfreshWhenTold) {
  // Readable by everyone, as files usually are; what is moved aside is owner-only as the store.
  ASSERT_TRUE(base::writeFileAtomically(stateFile(), "{\"accounts\": {", 0644));
  tvltest::DevserverProcess relay;
  EXPECT_FALSE(relay.start({"--im-state", stateFile()}));
  // The process exited on its own with a nonzero status, not by a signal.
  EXPECT_TRUE(WIFEXITED(relay.exitStatus()) && WEXITSTATUS(relay.exitStatus()) != 0)
      << relay.output();
  EXPECT_NE(relay.output().find("cannot be read"), std::string::npos) << relay.output();
  EXPECT_EQ(modeOf(stateFile()), std::filesystem::perms(0644));  // refused: left as it was
  ASSERT_TRUE(relay.start({"--im-state", stateFile(), "--im-fresh"})) << relay.output();
  EXPECT_EQ(base::readFile(stateFile() + ".damaged"), "{\"accounts\": {");
  // The file moved aside is narrowed to owner-only, though it was written 0644.
  EXPECT_EQ(modeOf(stateFile() + ".damaged"), kOwnerOnly);
  relay.kill();

  // A store with a record that is no JSON.
  std::filesystem::remove(stateFile());
  {
    base::SqliteDb db(stateFile());
    // A records table in the store's layout, holding one account whose value is not JSON.
    ASSERT_TRUE(db.exec(
        "CREATE TABLE records(section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
        "PRIMARY KEY(section, key)) WITHOUT ROWID;"
        "INSERT INTO records VALUES('accounts', 'alice', 'not JSON');"));
  }
  // Widened so that the checks below show the program narrowed it.
  std::filesystem::permissions(stateFile(), std::filesystem::perms(0644));
  ASSERT_TRUE(relay.start({"--im-state", stateFile(), "--im-fresh"})) << relay.output();
  ASSERT_TRUE(isSqliteFile(stateFile() + ".damaged.1")) << relay.output();
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string aside = stateFile() + ".damaged.1" + suffix;
    // The -wal and -shm files need not exist beside the moved store; only those that do are
    // checked.
    if (std::filesystem::exists(aside)) {
      EXPECT_EQ(modeOf(aside), kOwnerOnly) << suffix;
    }
  }
}

// Any number in a save outside what the state allows makes load refuse the whole save and leave
// the state as it was.
TEST(ImStateTest, NumbersOutOfRangeAreRefusedAndChangeNothing) {
  ImState state(false);
  state.addAccount("bob", "pw", "Bob");
  state.postSystemMessage("carol", "bob", false, {{"type", "notice"}, {"content", "通知"}});
  base::Value good = state.save();
  // A tribe and a receive setting are added by hand so their numbers can be broken below.
  good["tribes"]["1"] = {{"name", "t"},
                         {"notice", ""},
                         {"owner", "bob"},
                         {"members", {{"bob", {{"role", 1}, {"nickname", "Bob"}}}}}};
  good["receive"]["bob"]["1"] = 2;
  // A fresh ImState accepts this save, so each refusal below comes from the one member changed.
  ASSERT_TRUE(ImState(false).load(good));

  struct Case {
    const char* pointer;
    base::Value value;
  } cases[] = {
      {"/queues/bob/nextSeq", 9223372036854775807LL},
      {"/queues/bob/nextSeq", 1e300},
      {"/queues/bob/nextSeq", 0},
      {"/queues/bob/nextSeq", 1},  // below the kept event's number
      {"/queues/bob/events/0/seq", -1},
      {"/queues/bob/events/0/seq", 2.5},
      {"/nextId", 9223372036854775807LL},
      {"/nextId", 18446744073709551615ULL},
      {"/nextId", 1e300},
      {"/nextId", -4},
      {"/tribes/1/members/bob/role", 1e300},
      {"/tribes/1/members/bob/role", 2},
      {"/receive/bob/1", 1e300},
      {"/receive/bob/1", "1"},
  };
  for (const auto& c : cases) {
    base::Value bad = good;
    // Each case changes one member, addressed by JSON pointer, in a copy of the good save.
    bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
    EXPECT_FALSE(state.load(bad)) << c.pointer << " = " << base::dumpJson(c.value);
  }
  // The state kept its one event through every refused load.
  EXPECT_EQ(state.eventsAfter("bob", 0).size(), 1u);  // unchanged by the refused loads
}

// A member hears a tribe (2) until telling the relay otherwise (1); a tribe is found by name.
TEST(ImStateTest, ATribeIsHeardUntilAMemberSaysOtherwiseAndIsFoundByItsName) {
  ImState state(false);
  state.addAccount("bob", "pw", "Bob");
  auto made = state.createTribe("bob", "夜跑", "");
  ASSERT_EQ(made.code, 0);
  std::string tribe = made.data["id"];
  EXPECT_EQ(state.tribeNamed("夜跑"), tribe);
  EXPECT_EQ(state.tribeNamed("晨跑"), "");
  // Right after creation, with no setting made, the creator hears the tribe.
  EXPECT_EQ(state.receive("bob", tribe).data["value"], 2);
  ASSERT_EQ(state.setReceive("bob", tribe, 1).code, 0);
  EXPECT_EQ(state.receive("bob", tribe).data["value"], 1);
}

// The profiles file gives each person of the fixtures a name and a picture served by this server.
// Those ids can receive messages before signing in, and every picture the seed names exists in the
// source tree.
TEST_F(RelayTest, TheSeedsProfilesNameThePeopleOfTheFixturesWithAvatarsServedHere) {
  MessagingRelay::Options options;
  options.profilesFile = tvltest::sourceDir() + "/devserver/im_seed.json";
  start(options);
  std::string token = login("10001", "any");
  struct Case {
    const char* id;
    const char* name;
    const char* avatar;
  };
  // People of the fixtures, and the service's assistant and feedback accounts.
  const Case people[] = {
      {"20000", "小林", "/web/tribe/member_lin.png"},
      {"10000000000000000", "DAVORI小助手", "/web/people/photo_city.png"},
      {"10000000000000001", "意见反馈", "/web/tribe/service_feedback.png"},
  };
  for (const Case& c : people) {
    SCOPED_TRACE(c.id);
    auto profile = call("GET", std::string("/profile?id=") + c.id, nullptr, token);
    EXPECT_EQ(profile["data"]["name"], c.name);
    // The avatar is this server's base URL followed by the picture's path.
    EXPECT_EQ(profile["data"]["avatar"], baseURL + c.avatar);
    // Each can be written to before signing in.
    EXPECT_EQ(sendText(token, c.id, c.id, "你好"), 0);
  }
  // An id with no profile and no account gives kNoSuchPerson.
  EXPECT_EQ(call("GET", "/profile?id=nobody", nullptr, token)["code"], im::kNoSuchPerson);

  auto seed = base::parseJson(*base::readFile(options.profilesFile));
  ASSERT_TRUE(seed);
  for (const auto& p : (*seed)["profiles"]) {
    std::string avatar = p["avatar"];
    ASSERT_TRUE(avatar.starts_with("{{server}}/web/")) << avatar;
    // With the {{server}} placeholder removed, the avatar is a path that must name a file under
    // the source's devserver folder.
    EXPECT_TRUE(std::filesystem::exists(tvltest::sourceDir() + "/devserver" +
                                        avatar.substr(std::string("{{server}}").size())))
        << avatar;
  }
}

// A 2000-byte text is refused under a 1000-byte limit, with the limit in the answer. A 900-byte
// text passes and is the only one bob hears.
TEST_F(RelayTest, AMessageOverTheSizeLimitIsRefusedWithItsLimit) {
  MessagingRelay::Options options;
  options.maxMessageBytes = 1000;
  options.pollHoldSeconds = 0;
  start(options);
  std::string alice = login("alice", "pw");
  std::string bob = login("bob", "pw");
  auto refused = call("POST", "/send",
                      {{"id", "big"},
                       {"to", "bob"},
                       {"body", {{"type", "text"}, {"text", std::string(2000, 'x')}}}},
                      alice);
  EXPECT_EQ(refused["code"], im::kTooLarge);
  EXPECT_EQ(refused["data"]["limit"], 1000);
  EXPECT_EQ(sendText(alice, "small", "bob", std::string(900, 'y')), 0);
  EXPECT_EQ(textsFor(bob), std::vector<std::string>{std::string(900, 'y')});
}

using tvltest::rawAnswer;

// Bytes of a chunked body to `path` the server at `port` reads before it closes the
// connection, up to `most`.
size_t chunkedBytesRead(int port, const std::string& path, size_t most) {
  // A plain socket, so its send buffer can be shrunk before connecting.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  int small = 64 * 1024;  // so that what the kernel buffers says little
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  size_t sent = 0;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    std::string head = "POST " + path +
                       " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                       "Transfer-Encoding: chunked\r\n\r\n";
    // One chunk in chunked transfer encoding: the size in hex (10000 is 65536 bytes), the data,
    // and CRLF.
    std::string chunk = "10000\r\n" + std::string(0x10000, 'x') + "\r\n";
    // MSG_NOSIGNAL keeps a send on a connection the server has closed from raising SIGPIPE in the
    // test.
    bool open = send(fd, head.data(), head.size(), MSG_NOSIGNAL) > 0;
    // Chunks go out until `most` bytes are sent or a send fails or is short, which is how the
    // server's closing shows. No closing zero-size chunk is ever sent.
    while (open && sent < most) {
      open =
          send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(chunk.size());
      if (open) sent += 0x10000;
    }
  }
  close(fd);
  // Counts chunk data only, in whole chunks, without the head.
  return sent;
}

// A body declared too big is refused with 413 before any of it is read. A chunked body is read
// only up to the limit, and the server keeps serving.
TEST_F(RelayTest, ABodyOverTheLimitIsRefusedFromItsLengthBeforeItIsRead) {
  tvltest::DevserverProcess relay;
  ASSERT_TRUE(relay.start({"--im-seed", ""})) << relay.output();
  std::string head = "HTTP/1.1\r\nHost: 127.0.0.1\r\nX-IM-Token: t\r\n";
  // 200 MB declared and never sent: the answer comes at once all the same.
  std::string refused = rawAnswer(relay.port(), "POST /im/send " + head +
                                                    "Content-Type: application/json\r\n"
                                                    "Content-Length: 209715200\r\n\r\n");
  // 413 arrives though no byte of the body was sent, so the refusal came from the Content-Length
  // alone.
  EXPECT_TRUE(refused.starts_with("HTTP/1.1 413")) << refused;
  EXPECT_NE(refused.find(R"({"code":2007,"data":{"limit":65536}})"), std::string::npos) << refused;
  refused = rawAnswer(relay.port(), "POST /upload " + head +
                                        "Content-Type: multipart/form-data; boundary=b\r\n"
                                        "Content-Length: 209715200\r\n\r\n");
  EXPECT_TRUE(refused.starts_with("HTTP/1.1 413")) << refused;
  // A body of no declared length is read up to the limit only.
  EXPECT_LT(chunkedBytesRead(relay.port(), "/im/send", 64 << 20), size_t{8 << 20});
  // An interface call takes no more than kMostCallBytes plus 8 MiB of the 512 MiB offered.
  EXPECT_LT(chunkedBytesRead(relay.port(), "/interface?interface=User&api=PersonDetail", 512 << 20),
            DevServer::kMostCallBytes + (8 << 20));
  // The server is none the worse for them.
  baseURL = relay.baseURL();
  EXPECT_FALSE(login("alice", "pw").empty());
}

// Forty polls are held while a sign-in, a send and an interface call are answered.
TEST_F(RelayTest, HeldPollsHoldNoThreadAndKeepNoCallWaiting) {
  MessagingRelay::Options options;
  options.pollHoldSeconds = 60;
  start(options);
  constexpr int kPolls = 40;  // more than the server has threads
  std::vector<std::string> tokens;
  for (int i = 0; i < kPolls; ++i) tokens.push_back(login("p" + std::to_string(i), "pw"));
  std::vector<std::future<base::Value>> polls;
  for (const auto& token : tokens) {
    polls.push_back(std::async(std::launch::async, [&, token] {
      return call("GET", "/poll?after=0", nullptr, token, 90);
    }));
  }
  // All forty are held at once, more than the server has threads.
  ASSERT_TRUE(server->messagingRelay().waitForHeldPolls(kPolls));
  // Sign-in, a send and the application's calls are answered while every poll is held.
  std::string alice = login("alice", "pw");
  ASSERT_FALSE(alice.empty());
  // Sent to p7, whose held poll is the one woken below.
  EXPECT_EQ(sendText(alice, "1", "p7", "你好"), 0);
  net::HttpRequest request;
  request.method = "POST";
  request.url = baseURL + "/interface?interface=User&api=PersonDetail";
  request.timeoutSeconds = 10;
  // The server runs without fixtures, so the interface call gets 404, but it is answered.
  EXPECT_EQ(net::fetch(request).response.statusCode, 404);  // no fixtures here
  auto answer = polls[7].get();
  ASSERT_EQ(answer["data"]["events"].size(), 1u);
  EXPECT_EQ(answer["data"]["events"][0]["message"]["body"]["text"], "你好");
  // The stop answers the other 39 polls with code 0.
  server->stop();
  for (int i = 0; i < kPolls; ++i) {
    if (i != 7) {
      EXPECT_EQ(polls[i].get()["code"], 0);
    }
  }
}

// A send and a tribe change that the store refuses change nothing, and the send's retry goes out
// once. What was answered survives a restart.
TEST_F(RelayTest, AChangeTheStoreRefusesChangesNothingAndItsRetryGoesOutOnce) {
  MessagingRelay::Options options;
  options.stateFile = stateFile();
  options.pollHoldSeconds = 0;
  start(options);
  auto& relay = server->messagingRelay();
  std::string alice = login("alice", "pw");
  std::string bob = login("bob", "pw");

  ASSERT_TRUE(relay.failNextStoreWrites(1));
  // The refused send leaves bob's queue empty.
  EXPECT_EQ(sendText(alice, "m1", "bob", "一次"), im::kNotSaved);
  EXPECT_TRUE(textsFor(bob).empty());
  // Retrying with the same client id now succeeds and is delivered once.
  EXPECT_EQ(sendText(alice, "m1", "bob", "一次"), 0);
  EXPECT_EQ(textsFor(bob), std::vector<std::string>{"一次"});

  auto tribe = call("POST", "/tribe/create", {{"name", "夜跑"}}, alice)["data"]["id"];
  ASSERT_TRUE(relay.failNextStoreWrites(1));
  EXPECT_EQ(
      call("POST", "/tribe/add", {{"tribe", tribe}, {"members", {{{"id", "bob"}}}}}, alice)["code"],
      im::kNotSaved);
  EXPECT_EQ(call("GET", "/tribe/one?tribe=" + tribe.get<std::string>(), nullptr, bob)["code"],
            im::kNotMember);
  // No tribe event for the refused add reached bob's queue.
  auto events = call("GET", "/poll?after=0", nullptr, bob)["data"]["events"];
  for (const auto& e : events) EXPECT_NE(e["kind"], "tribe") << base::dumpJson(e);

  // What was answered is in the store: a restart brings the same back.
  server->stop();
  start(options);
  EXPECT_EQ(textsFor(bob), std::vector<std::string>{"一次"});
}

// Changes made by the service itself answer kNotSaved when the store refuses them, and leave
// nothing behind. A card over its limit is refused, naming the limit and the field.
TEST_F(RelayTest, TheServicesOwnChangesTellWhetherTheyWereStored) {
  MessagingRelay::Options options;
  options.stateFile = stateFile();
  options.openRegistration = false;
  options.pollHoldSeconds = 0;
  start(options);
  auto& relay = server->messagingRelay();
  ASSERT_EQ(relay.addAccount("bob", "pw", "Bob").code, 0);
  std::string bob = login("bob", "pw");
  base::Value notice{{"type", "notice"}, {"content", "通知"}};

  ASSERT_TRUE(relay.failNextStoreWrites(1));
  EXPECT_EQ(relay.addAccount("carol", "pw", "Carol").code, im::kNotSaved);
  EXPECT_EQ(call("POST", "/login", {{"id", "carol"}, {"password", "pw"}})["code"],
            im::kNoSuchAccount);
  ASSERT_TRUE(relay.failNextStoreWrites(1));
  EXPECT_EQ(relay.postSystemMessage("carol", "bob", false, notice).code, im::kNotSaved);
  EXPECT_EQ(call("GET", "/poll?after=0", nullptr, bob)["data"]["events"], base::Value::array());

  auto card = relay.postSystemMessage("carol", "bob", false,
                                      {{"type", "custom"},
                                       {"content", std::string(im::kMaxCardBytes + 1, 'x')},
                                       {"summary", "卡"}});
  EXPECT_EQ(card.code, im::kTooLarge);
  EXPECT_EQ(card.data, (base::Value{{"limit", im::kMaxCardBytes}, {"field", "content"}}));

  auto posted = relay.postSystemMessage("carol", "bob", false, notice);
  ASSERT_EQ(posted.code, 0);
  auto events = call("GET", "/poll?after=0", nullptr, bob)["data"]["events"];
  ASSERT_EQ(events.size(), 1u);
  // The message bob hears carries the id that postSystemMessage answered.
  EXPECT_EQ(events[0]["message"]["id"], posted.data["id"]);
}

// After a failed write the store cannot be read back. From then on the relay answers every call
// with kNotSaved instead of serving what it holds in memory, and logs why. A restart serves the
// store as it was.
TEST_F(RelayTest, AStoreThatCanBeNeitherWrittenNorReadBackStopsTheRelayBeforeItShowsARefusal) {
  MessagingRelay::Options options;
  options.stateFile = stateFile();
  options.pollHoldSeconds = 3600;  // only an event or the stop answers bob's poll
  start(options);
  auto& relay = server->messagingRelay();
  std::string alice = login("alice", "pw");
  std::string bob = login("bob", "pw");
  auto bobs = std::async(std::launch::async,
                         [&] { return call("GET", "/poll?after=0", nullptr, bob, 30); });
  ASSERT_TRUE(relay.waitForHeldPolls(1));

  // One write fails, and with the second argument true the store cannot be read back either.
  ASSERT_TRUE(relay.failNextStoreWrites(1, true));
  EXPECT_EQ(sendText(alice, "m1", "bob", "丢了"), im::kNotSaved);
  // Bob's held poll is answered with the failure, not with the send that was never stored.
  EXPECT_EQ(bobs.get()["code"], im::kNotSaved);
  // Nothing is served from what is in memory, and it says why.
  EXPECT_EQ(call("GET", "/poll?after=0", nullptr, bob)["code"], im::kNotSaved);
  EXPECT_EQ(call("POST", "/login", {{"id", "carol"}, {"password", "pw"}})["code"], im::kNotSaved);
  EXPECT_EQ(
      relay.postSystemMessage("alice", "bob", false, {{"type", "notice"}, {"content", "x"}}).code,
      im::kNotSaved);
  auto log = base::readFile(tvltest::home() + "/log/system.log");
  ASSERT_TRUE(log);
  EXPECT_NE(log->find("nor read the store back"), std::string::npos);

  // Started again it serves the store, where the refused send never was; its retry goes out.
  server->stop();
  // No hold on the restart, so an empty poll answers at once.
  options.pollHoldSeconds = 0;
  start(options);
  EXPECT_TRUE(textsFor(bob).empty());
  EXPECT_EQ(sendText(alice, "m1", "bob", "丢了"), 0);
  EXPECT_EQ(textsFor(bob), std::vector<std::string>{"丢了"});
}

// The store file and its -wal and -shm files are owner-only when created, and are narrowed back
// when found open to all.
TEST_F(RelayTest, TheProgramKeepsItsStoreOwnerOnly) {
  tvltest::DevserverProcess relay;
  std::vector<std::string> arguments = {"--im-state", stateFile(), "--im-seed", ""};
  auto mode = [](const std::string& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
  };
  auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  for (int run = 0; run < 2; ++run) {  // made so, then narrowed from a store open to all
    ASSERT_TRUE(relay.start(arguments)) << relay.output();
    baseURL = relay.baseURL();
    std::string alice = login("alice", "pw");
    // A message to alice herself writes to the store, so all three files exist.
    ASSERT_EQ(sendText(alice, std::to_string(run), "alice", "备忘"), 0);
    for (const char* suffix : {"", "-wal", "-shm"}) {
      ASSERT_TRUE(std::filesystem::exists(stateFile() + suffix)) << suffix;
      EXPECT_EQ(mode(stateFile() + suffix), ownerOnly) << suffix;
    }
    relay.kill();
    for (const char* suffix : {"", "-wal", "-shm"}) {
      // Opened to everyone before the second start, which must narrow them again.
      std::filesystem::permissions(stateFile() + suffix, std::filesystem::perms::all);
    }
  }
}

// Each text field of each call is refused one byte over its limit, naming the limit and the field,
// and accepted at exactly its limit.
TEST_F(RelayTest, TheProgramRefusesEveryTextOverItsLimitWithTheLimit) {
  tvltest::DevserverProcess relay;
  ASSERT_TRUE(relay.start({"--im-seed", ""})) << relay.output();
  baseURL = relay.baseURL();
  std::string alice = login("alice", "pw");
  ASSERT_FALSE(login("bob", "pw").empty());
  // A tribe for the cases that rename it or add to it.
  std::string tribe = call("POST", "/tribe/create", {{"name", "夜跑"}}, alice)["data"]["id"];
  using Request = std::function<base::Value(const std::string& text)>;
  struct Case {
    const char* path;
    const char* field;
    size_t limit;
    Request request;
  } cases[] = {
      {"/login", "id", im::kMaxIdBytes,
       [](const std::string& t) {
         return base::Value{{"id", t}, {"password", "pw"}};
       }},
      {"/login", "name", im::kMaxNameBytes,
       [](const std::string& t) {
         return base::Value{{"id", "carol"}, {"password", "pw"}, {"name", t}};
       }},
      {"/send", "id", im::kMaxIdBytes,
       [](const std::string& t) {
         return base::Value{{"id", t}, {"to", "bob"}, {"body", {{"type", "text"}, {"text", "早"}}}};
       }},
      {"/tribe/create", "name", im::kMaxNameBytes,
       [](const std::string& t) {
         return base::Value{{"name", t}};
       }},
      {"/tribe/create", "notice", im::kMaxNoticeBytes,
       [](const std::string& t) {
         return base::Value{{"name", "晨跑"}, {"notice", t}};
       }},
      {"/tribe/rename", "name", im::kMaxNameBytes,
       [&](const std::string& t) {
         return base::Value{{"tribe", tribe}, {"name", t}};
       }},
      {"/tribe/rename", "notice", im::kMaxNoticeBytes,
       [&](const std::string& t) {
         return base::Value{{"tribe", tribe}, {"name", "夜跑"}, {"notice", t}};
       }},
      {"/tribe/add", "nickname", im::kMaxNameBytes,
       [&](const std::string& t) {
         return base::Value{{"tribe", tribe}, {"members", {{{"id", "bob"}, {"nickname", t}}}}};
       }},
      {"/blacklist/add", "person", im::kMaxIdBytes,
       [](const std::string& t) {
         return base::Value{{"person", t}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + c.field);
    std::string token = std::string(c.path) == "/login" ? "" : alice;
    EXPECT_EQ(
        call("POST", c.path, c.request(std::string(c.limit + 1, 'x')), token),
        (base::Value{{"code", im::kTooLarge}, {"data", {{"limit", c.limit}, {"field", c.field}}}}));
    // At the limit each call succeeds: the /login cases sign up new ids, and the blacklist case
    // adds a person who has no account.
    EXPECT_EQ(call("POST", c.path, c.request(std::string(c.limit, 'x')), token)["code"], 0);
  }
}

// --im-max-message must be a whole number of bytes, above zero and within 64 bits; anything else
// ends the program with status 2.
TEST_F(RelayTest, TheProgramTakesAMessageLimitInRangeOnly) {
  for (const char* bytes : {"18446744073709551616", "99999999999999999999999", " -1", "0", "12x"}) {
    SCOPED_TRACE(bytes);
    tvltest::DevserverProcess relay;
    EXPECT_FALSE(relay.start({"--im-max-message", bytes}));
    EXPECT_TRUE(WIFEXITED(relay.exitStatus()) && WEXITSTATUS(relay.exitStatus()) == 2)
        << relay.output();
  }
  tvltest::DevserverProcess relay;
  ASSERT_TRUE(relay.start({"--im-seed", "", "--im-max-message", "1000"})) << relay.output();
  baseURL = relay.baseURL();
  std::string alice = login("alice", "pw");
  auto refused = call("POST", "/send",
                      {{"id", "big"},
                       {"to", "alice"},
                       {"body", {{"type", "text"}, {"text", std::string(1000, 'x')}}}},
                      alice);
  EXPECT_EQ(refused["code"], im::kTooLarge);
  // A text of exactly 1000 bytes is refused, and the field named is body: the limit applies to the
  // body as sent, which is larger than its text.
  EXPECT_EQ(refused["data"], (base::Value{{"limit", 1000}, {"field", "body"}}));
}

TEST_F(RelayTest, AMessageLimitNearTheLargestSizeLeavesRoomForAnyText) {
  // The largest, the largest whose room for escapes fits, and the first whose room does not.
  for (const char* bytes : {"18446744073709551615", "3074457345618258602", "3074457345618258603"}) {
    SCOPED_TRACE(bytes);
    tvltest::DevserverProcess relay;
    // Each of the three limits is accepted at start and still lets an ordinary 5000-byte text
    // through unchanged.
    ASSERT_TRUE(relay.start({"--im-seed", "", "--im-max-message", bytes})) << relay.output();
    baseURL = relay.baseURL();
    std::string alice = login("alice", "pw");
    EXPECT_EQ(sendText(alice, "long", "alice", std::string(5000, 'x')), 0);
    EXPECT_EQ(textsFor(alice), std::vector<std::string>{std::string(5000, 'x')});
  }
}

// Bodies put in a seed, whatever their shape, reach the receiver and the sender's own copy in
// order. The one exception is a card whose content is over its limit: it is logged and left out
// without holding up the messages after it.
TEST_F(RelayTest, ABodyOfAnyShapeTheServiceQueuedGoesOutAndBlocksNoQueue) {
  base::Value seed{{"accounts",
                    {{{"id", "alice"}, {"password", "pw"}, {"name", "Alice"}},
                     {{"id", "bob"}, {"password", "pw"}, {"name", "Bob"}}}},
                   {"messages", base::Value::array()}};
  std::vector<base::Value> handed;
  // Adds a message to the seed and, when it goes out, to the bodies both queues should hold.
  auto queue = [&](const base::Value& body, bool goesOut = true) {
    seed["messages"].push_back({{"from", "alice"}, {"to", "bob"}, {"body", body}});
    if (goesOut) handed.push_back(body);
  };
  // A numeric type, an object type, numeric content and a plain-string body all go out as they
  // are.
  queue({{"type", 5}, {"text", "类型是数字"}});
  queue({{"type", {{"custom", true}}}, {"content", "{{server}}"}});
  queue({{"type", "custom"}, {"content", 7}});
  queue("不是对象");
  // Cards: the content of one over the limit is not sent.
  queue({{"type", "custom"}, {"content", std::string(im::kMaxCardBytes + 1, 'x')}}, false);
  queue({{"type", "custom"}, {"content", std::string(im::kMaxCardBytes, 'x')}});
  queue({{"type", "text"}, {"text", "之后的消息"}});
  std::string path = tvltest::home() + "/odd-seed.json";
  ASSERT_TRUE(base::writeFileAtomically(path, base::dumpJson(seed)));

  tvltest::DevserverProcess relay;
  ASSERT_TRUE(relay.start({"--im-seed", path})) << relay.output();
  baseURL = relay.baseURL();
  EXPECT_NE(relay.output().find("a card from alice to bob is over 65536 bytes of content"),
            std::string::npos)
      << relay.output();
  for (const char* person : {"bob", "alice"}) {  // the receiver, and the sender's own copy
    SCOPED_TRACE(person);
    std::string token = login(person, "pw");
    auto answer = call("GET", "/poll?after=0", nullptr, token);
    ASSERT_EQ(answer["code"], 0) << base::dumpJson(answer).substr(0, 200);
    std::vector<base::Value> bodies;
    for (const auto& e : answer["data"]["events"]) bodies.push_back(e["message"]["body"]);
    // Both queues hold the same bodies in the same order: the oversized card was skipped, and the
    // rest were not held up by it.
    EXPECT_EQ(bodies, handed);
  }
}

// A tribe creation the store refuses is undone, and the seed's card still names the running server
// afterwards.
TEST_F(RelayTest, ACardKeepsTheServersAddressAfterAWriteTheStoreRefused) {
  MessagingRelay::Options options;
  options.openRegistration = false;
  options.pollHoldSeconds = 0;
  options.seedFile = tvltest::sourceDir() + "/devserver/im_seed.json";
  options.stateFile = stateFile();
  start(options);
  std::string token = login("10002", "demo1002");
  ASSERT_TRUE(server->messagingRelay().failNextStoreWrites(1));
  EXPECT_EQ(call("POST", "/tribe/create", {{"name", "夜跑"}}, token)["code"], im::kNotSaved);
  std::vector<std::string> pictures;
  auto events = call("GET", "/poll?after=0", nullptr, token)["data"]["events"];
  for (const auto& e : events) {
    const auto& body = e["message"]["body"];
    if (body["type"] != "custom") continue;
    auto content = base::parseJson(body["content"].get<std::string>());
    ASSERT_TRUE(content);
    pictures.push_back((*content)["data"]["userImg"]);
  }
  EXPECT_EQ(pictures, std::vector<std::string>{baseURL + "/web/people/photo_lake.png"});
}

TEST_F(RelayTest, HandedEventsAreKeptOnlyWhenATestAsksAndWithinTheirBytes) {
  for (bool record : {false, true}) {
    SCOPED_TRACE(record);
    MessagingRelay::Options options;
    options.pollHoldSeconds = 0;
    options.recordHandedEvents = record;
    options.recordedEventBytes = 10000;  // three of the events below, not four
    start(options);
    std::string alice = login("alice", "pw");
    std::string bob = login("bob", "pw");
    std::vector<std::string> texts;
    // Five texts of 3000 bytes, from a to e, each its own message.
    for (char c = 'a'; c < 'f'; ++c) {
      texts.emplace_back(3000, c);
      ASSERT_EQ(sendText(alice, std::string(1, c), "bob", texts.back()), 0);
    }
    ASSERT_EQ(textsFor(bob).size(), 5u);
    std::vector<std::string> recorded;
    for (const auto& e : server->messagingRelay().handedEvents("bob")) {
      recorded.push_back(e["message"]["body"]["text"]);
    }
    // When recording, only c, d and e fit in 10000 bytes; otherwise nothing is kept.
    EXPECT_EQ(recorded, record ? std::vector<std::string>(texts.end() - 3, texts.end())
                               : std::vector<std::string>{});
    server->stop();
  }
}

// The refusal a locked sign-in gets, with the whole seconds left to wait.
base::Value lockedFor(int seconds) {
  return base::Value{{"code", im::kTooManyAttempts}, {"data", {{"retryAfter", seconds}}}};
}

// After kFreeFailures wrong passwords in a row, an account is locked. Each later failure lengthens
// the lock up to kLongestLockSeconds, and a right password starts the count afresh. Time moves
// only when the test advances the manual clock.
TEST_F(RelayTest, WrongPasswordsInARowLockTheAccountForAGrowingWhile) {
  auto clock = base::testing::installManualClock();
  MessagingRelay::Options options;
  options.openRegistration = false;
  start(options);
  ASSERT_EQ(server->messagingRelay().addAccount("alice", "right", "Alice").code, 0);
  ASSERT_EQ(server->messagingRelay().addAccount("bob", "right", "Bob").code, 0);
  auto signIn = [&](const std::string& id, const std::string& password) {
    return call("POST", "/login", {{"id", id}, {"password", password}});
  };
  for (int i = 0; i < SignInThrottle::kFreeFailures; ++i) {
    EXPECT_EQ(signIn("alice", "guess")["code"], im::kWrongPassword);
  }
  // Locked for a second: the right password too is refused, at once; bob is not.
  EXPECT_EQ(signIn("alice", "right"), lockedFor(1));
  EXPECT_EQ(signIn("bob", "right")["code"], 0);
  clock->advance(1);
  // Allowed again, this failure lengthens the lock to two seconds.
  EXPECT_EQ(signIn("alice", "guess")["code"], im::kWrongPassword);  // now for two seconds
  clock->advance(1.5);
  // 1.5 seconds into the two-second lock, 0.5 seconds remain, answered as 1: the wait is rounded
  // up to whole seconds.
  EXPECT_EQ(signIn("alice", "right"), lockedFor(1));
  clock->advance(0.5);
  EXPECT_EQ(signIn("alice", "right")["code"], 0);

  // A sign-in starts the count afresh.
  for (int i = 1; i < SignInThrottle::kFreeFailures; ++i) {
    EXPECT_EQ(signIn("alice", "guess")["code"], im::kWrongPassword);
  }
  // kFreeFailures - 1 failures after a sign-in bring no lock, so the count started over at that
  // sign-in.
  EXPECT_EQ(signIn("alice", "right")["code"], 0);

  // The lock grows to its longest and no further.
  for (int i = 0; i < SignInThrottle::kFreeFailures + 12; ++i) {
    EXPECT_EQ(signIn("alice", "guess")["code"], im::kWrongPassword);
    // Each lock is waited out in full, so every guess is judged as a wrong password and lengthens
    // the lock.
    clock->advance(SignInThrottle::kLongestLockSeconds);
  }
  EXPECT_EQ(signIn("alice", "guess")["code"], im::kWrongPassword);
  EXPECT_EQ(signIn("alice", "right"), lockedFor(SignInThrottle::kLongestLockSeconds));
}

// A stranger's guesses lock the account for strangers only: a device that signed in before
// carries its cookie and counts its own wrong passwords, so its owner keeps signing in.
TEST_F(RelayTest, AStrangersGuessesLockOutStrangersButNotTheOwnersDevice) {
  auto clock = base::testing::installManualClock();
  MessagingRelay::Options options;
  options.openRegistration = false;
  options.stateFile = stateFile();
  start(options);
  ASSERT_EQ(server->messagingRelay().addAccount("alice", "right", "Alice").code, 0);
  ASSERT_EQ(server->messagingRelay().addAccount("bob", "right", "Bob").code, 0);
  auto signIn = [&](const std::string& id, const std::string& password,
                    const std::string& device = "") {
    base::Value body = {{"id", id}, {"password", password}};
    if (!device.empty()) body["device"] = device;
    return call("POST", "/login", body);
  };
  // The device cookie a successful sign-in answers.
  auto phone = signIn("alice", "right")["data"].value("device", "");
  auto bobsPhone = signIn("bob", "right")["data"].value("device", "");
  ASSERT_FALSE(phone.empty());
  ASSERT_NE(phone, bobsPhone);

  for (int i = 0; i < SignInThrottle::kFreeFailures; ++i) {
    EXPECT_EQ(signIn("alice", "guess")["code"], im::kWrongPassword);
  }
  EXPECT_EQ(signIn("alice", "right"), lockedFor(1));
  // The owner's phone is not held, and keeps its cookie; a cookie of another account or a
  // made-up one is a stranger's.
  auto again = signIn("alice", "right", phone);
  EXPECT_EQ(again["code"], 0);
  EXPECT_EQ(again["data"]["device"], phone);
  for (const std::string& other :
       {bobsPhone, phone.substr(0, phone.find('.') + 1) + "00", std::string(1000, 'x')}) {
    EXPECT_EQ(signIn("alice", "right", other), lockedFor(1)) << other.substr(0, 40);
  }

  // The phone's own wrong passwords lock the phone, and only for as long as its own count says.
  clock->advance(1);
  for (int i = 0; i < SignInThrottle::kFreeFailures + 1; ++i) {
    EXPECT_EQ(signIn("alice", "guess", phone)["code"], im::kWrongPassword);
    // No time passes over the first kFreeFailures - 1 guesses, then one second after each of the
    // last two. Traced: the kFreeFailures-th guess locks the phone for 1 s, that second passes,
    // the last guess is allowed and lengthens the lock to 2 s, and a second later 1 s remains.
    clock->advance(i < SignInThrottle::kFreeFailures - 1 ? 0 : 1);
  }
  EXPECT_EQ(signIn("alice", "right", phone), lockedFor(1));
  // The stranger's one-second lock began three seconds earlier.
  EXPECT_EQ(signIn("alice", "right")["code"], 0);  // the stranger's lock has ended meanwhile
  clock->advance(1);
  EXPECT_EQ(signIn("alice", "right", phone)["code"], 0);

  // The store keeps what the cookies are signed with: the phone is still itself after a restart.
  server->stop();
  start(options);
  // After the restart, the same cookie is accepted and answered back unchanged.
  EXPECT_EQ(signIn("alice", "right", phone)["data"]["device"], phone);
}

// Guesses spread over many accounts, one each, are bounded too; a device with its cookie is
// not held by that bound.
TEST_F(RelayTest, WrongPasswordsAcrossAllAccountsAreBounded) {
  auto clock = base::testing::installManualClock();
  MessagingRelay::Options options;
  // Limits over all accounts together. The trace below shows four guesses passing, the fifth
  // locked for 2 s, and one more guess passing two seconds later.
  options.signInLimits = {4, 0.5};
  start(options);
  std::string phone =
      call("POST", "/login", {{"id", "owner"}, {"password", "pw"}})["data"].value("device", "");
  for (int i = 0; i < 8; ++i) {
    ASSERT_FALSE(login("m" + std::to_string(i), "pw").empty());
  }
  auto guess = [&](int i) {
    return call("POST", "/login", {{"id", "m" + std::to_string(i)}, {"password", "guess"}});
  };
  for (int i = 0; i < 4; ++i) EXPECT_EQ(guess(i)["code"], im::kWrongPassword) << i;
  EXPECT_EQ(guess(4), lockedFor(2));
  // Even the right password for another account is refused while the bound holds.
  EXPECT_EQ(call("POST", "/login", {{"id", "m5"}, {"password", "pw"}}), lockedFor(2));
  EXPECT_EQ(
      call("POST", "/login", {{"id", "owner"}, {"password", "pw"}, {"device", phone}})["code"], 0);
  clock->advance(2);
  EXPECT_EQ(guess(5)["code"], im::kWrongPassword);
  EXPECT_EQ(guess(6), lockedFor(2));
  clock->advance(1);
  EXPECT_EQ(guess(6), lockedFor(1));
}

// Gates the relay's password digests: each waits until opened, and the test knows how many wait.
class DigestGate {
 public:
  // Counts the caller as waiting, then blocks it until open is called; the relay calls this
  // through beforePasswordDigest.
  void enter() {
    std::unique_lock lock(mu_);
    ++waiting_;
    changed_.notify_all();
    // Bounded only so that a digest made under the relay's lock fails the test instead of
    // hanging it.
    changed_.wait_for(lock, std::chrono::seconds(60), [&] { return open_; });
  }
  bool waitFor(int count) {
    std::unique_lock lock(mu_);
    return changed_.wait_for(lock, std::chrono::seconds(60), [&] { return waiting_ >= count; });
  }
  void open() {
    std::lock_guard lock(mu_);
    open_ = true;
    changed_.notify_all();
  }
  bool isOpen() {
    std::lock_guard lock(mu_);
    return open_;
  }

 private:
  std::mutex mu_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool open_ = false;
};

// While sign-ins and sign-ups have their passwords digested, everyone else's calls go on; and
// guesses sent side by side get no further than the free ones before the lock.
TEST_F(RelayTest, PasswordDigestsHoldNoOtherCallUpNorLetGuessesPastTheLock) {
  auto gate = std::make_shared<DigestGate>();
  // Off during the test's first sign-ins, so their digests pass the gate.
  auto gated = std::make_shared<std::atomic<bool>>(false);
  MessagingRelay::Options options;
  options.beforePasswordDigest = [gate, gated] {
    if (*gated) gate->enter();
  };
  start(options);
  std::string alice = login("alice", "pw");
  ASSERT_FALSE(login("bob", "pw").empty());
  *gated = true;

  const int guesses = SignInThrottle::kFreeFailures + 3;
  std::vector<std::future<base::Value>> answers;
  answers.push_back(std::async(std::launch::async, [&] {
    return call("POST", "/login", {{"id", "carol"}, {"password", "pw"}}, "", 90);
  }));
  for (int i = 0; i < guesses; ++i) {
    answers.push_back(std::async(std::launch::async, [&] {
      return call("POST", "/login", {{"id", "bob"}, {"password", "guess"}}, "", 90);
    }));
  }
  // A sign-up and the free guesses are being digested; the other guesses were refused at once.
  ASSERT_TRUE(gate->waitFor(1 + SignInThrottle::kFreeFailures));
  int refused = 0;
  for (size_t i = 1; i < answers.size(); ++i) {
    if (answers[i].wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      EXPECT_EQ(answers[i].get()["code"], im::kTooManyAttempts);
      ++refused;
    }
  }
  // A send is answered while digests are blocked at the gate, so a digest does not hold up other
  // calls.
  EXPECT_EQ(sendText(alice, "during-digest", "bob", "算着呢"), 0);
  EXPECT_FALSE(gate->isOpen());
  gate->open();
  EXPECT_EQ(answers[0].get()["code"], 0);
  int wrong = 0;
  for (size_t i = 1; i < answers.size(); ++i) {
    // Futures already read above are no longer valid and are skipped.
    if (!answers[i].valid()) continue;
    auto code = answers[i].get()["code"];
    if (code == im::kWrongPassword) ++wrong;
    if (code == im::kTooManyAttempts) ++refused;
  }
  // Exactly the free guesses were judged; every other guess was refused as too many.
  EXPECT_EQ(wrong, SignInThrottle::kFreeFailures);
  EXPECT_EQ(refused, guesses - SignInThrottle::kFreeFailures);
  EXPECT_EQ(call("POST", "/login", {{"id", "bob"}, {"password", "pw"}}), lockedFor(1));
}

// A seed of `count` people m0, m1 ... (and "owner"), their digests made up except for the
// owner's and m0's password "pw".
std::string seedOfPeople(int count) {
  base::Value accounts = base::Value::array();
  accounts.push_back({{"id", "owner"}, {"password", "pw"}, {"name", "Owner"}});
  accounts.push_back({{"id", "m0"}, {"password", "pw"}, {"name", "M0"}});
  for (int i = 1; i < count; ++i) {
    std::string id = "m" + std::to_string(i);
    // A made-up salt and digest: these people are tribe members only and never sign in.
    accounts.push_back({{"id", id}, {"salt", "s"}, {"digest", "d"}, {"name", id}});
  }
  std::string path = tvltest::home() + "/people-seed.json";
  EXPECT_TRUE(base::writeFileAtomically(path, base::dumpJson({{"accounts", accounts}})));
  return path;
}

// Members m<first> up to but not including m<end>.
base::Value membersFrom(int first, int end) {
  base::Value members = base::Value::array();
  for (int i = first; i < end; ++i) members.push_back({{"id", "m" + std::to_string(i)}});
  return members;
}

// 499 members join a tribe in two calls of 199 and 300. m0 hears one joined event per call, and
// the tribe's rows survive restarts.
TEST_F(RelayTest, ABigTribeHearsOfManyJoiningInOneEventAndKeepsItsRowsOverARestart) {
  MessagingRelay::Options options;
  options.openRegistration = false;
  options.pollHoldSeconds = 0;
  options.stateFile = stateFile();
  // Owner, m0, and m1 to m498: 500 people.
  options.seedFile = seedOfPeople(499);
  start(options);
  std::string owner = login("owner", "pw");
  std::string m0 = login("m0", "pw");
  std::string tribe = call("POST", "/tribe/create", {{"name", "大群"}}, owner)["data"]["id"];
  ASSERT_EQ(call("POST", "/tribe/add", {{"tribe", tribe}, {"members", membersFrom(0, 199)}},
                 owner)["code"],
            0);
  ASSERT_EQ(call("POST", "/tribe/add", {{"tribe", tribe}, {"members", membersFrom(199, 499)}},
                 owner)["code"],
            0);
  ASSERT_EQ(call("POST", "/send",
                 {{"id", "1"}, {"tribe", tribe}, {"body", {{"type", "text"}, {"text", "大家好"}}}},
                 owner)["code"],
            0);

  for (int run = 0; run < 2; ++run) {  // as answered, then read back from the store's rows
    SCOPED_TRACE(run);
    auto events = call("GET", "/poll?after=0", nullptr, m0)["data"]["events"];
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "joined");
    // m0 is among the first 199, so the first event covers his own joining.
    EXPECT_EQ(events[0]["persons"].size(), 199u);
    EXPECT_EQ(events[1]["persons"].size(), 300u);
    EXPECT_EQ(events[1]["tribe"]["members"].size(), 500u);
    EXPECT_EQ(events[2]["message"]["body"]["text"], "大家好");
    EXPECT_EQ(call("GET", "/tribe/one?tribe=" + tribe, nullptr, m0)["data"]["members"].size(),
              500u);
    // Each pass ends with a restart, so the second pass reads from the store, and the loop leaves
    // a server running.
    server->stop();
    start(options);
  }
  // What m0 acknowledged stays so; the owner's own queue is untouched by it.
  int64_t last = call("GET", "/poll?after=0", nullptr, m0)["data"]["events"].back()["seq"];
  EXPECT_TRUE(
      call("GET", "/poll?after=" + std::to_string(last), nullptr, m0)["data"]["events"].empty());
  server->stop();
  start(options);
  EXPECT_TRUE(call("GET", "/poll?after=0", nullptr, m0)["data"]["events"].empty());
  // The owner's two events are untouched by m0's acknowledgement.
  EXPECT_EQ(call("GET", "/poll?after=0", nullptr, owner)["data"]["events"].size(), 2u);
}

// A store that keeps tribe members and queue events inside one JSON record each has them moved to
// separate rows on start, and serves the same after.
TEST_F(RelayTest, AStoreOfEarlierVersionsGetsItsMembersAndEventsAsRows) {
  {
    base::SqliteDb db(stateFile());
    ASSERT_TRUE(db.exec(
        "CREATE TABLE records(section TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, "
        "PRIMARY KEY(section, key)) WITHOUT ROWID;"));
    auto put = [&](const std::string& section, const std::string& key, const base::Value& value) {
      ASSERT_TRUE(
          db.run("INSERT INTO records VALUES(?, ?, ?)", {section, key, base::dumpJson(value)}));
    };
    // Bob's account with a real digest of bob-pw under salt s, so he can sign in.
    put("accounts", "bob",
        {{"salt", "s"}, {"digest", passwordDigest("bob-pw", "s")}, {"name", "Bob"}});
    put("tribes", "7",
        {{"name", "夜跑"},
         {"notice", ""},
         {"owner", "bob"},
         {"members", {{"bob", {{"role", 1}, {"nickname", "Bob"}}}}}});
    base::Value message{{"id", "sys1"}, {"from", "x"}, {"to", "bob"}};
    message["body"] = {{"type", "text"}, {"text", "早"}};
    // A queue with nextSeq 3 and one event numbered 2, which must keep its number.
    put("queues", "bob",
        {{"nextSeq", 3}, {"events", {{{"seq", 2}, {"kind", "message"}, {"message", message}}}}});
    put("meta", "nextId", 2);
  }
  MessagingRelay::Options options;
  options.openRegistration = false;
  options.pollHoldSeconds = 0;
  options.stateFile = stateFile();
  for (int run = 0; run < 2; ++run) {  // moved to rows, then read from them
    SCOPED_TRACE(run);
    start(options);
    std::string bob = login("bob", "bob-pw");
    auto events = call("GET", "/poll?after=0", nullptr, bob)["data"]["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["seq"], 2);
    EXPECT_EQ(events[0]["message"]["body"]["text"], "早");
    auto tribes = call("GET", "/tribe/mine", nullptr, bob)["data"];
    ASSERT_EQ(tribes.size(), 1u);
    EXPECT_EQ(tribes[0]["members"].size(), 1u);
    server->stop();
  }
  base::SqliteDb db(stateFile());
  // Records that still hold members or events inline; none may remain.
  auto inline_ = db.query(
      "SELECT key FROM records WHERE (section = 'tribes' AND value LIKE '%members%') OR "
      "(section = 'queues' AND value LIKE '%events%')");
  ASSERT_TRUE(inline_);
  EXPECT_TRUE(inline_->empty());
}

// Alice sends 3 × kSentWindow messages with distinct ids, written to the store every 100. Only the
// latest kSentWindow ids are kept, in memory and in the store, and retries of the oldest and
// newest kept ids are answered as before.
TEST_F(RelayTest, ALongRunningSenderKeepsAWindowOfIdsInMemoryAndStoreAndRetriesInItGoOutOnce) {
  ImState state(true);
  auto store = RelayStore::open(stateFile(), {}, &state);
  ASSERT_TRUE(store);
  state.addAccount("alice", "pw", "Alice");
  state.addAccount("bob", "pw", "Bob");
  auto send = [](ImState& to, size_t i) {
    return to.send("alice", {{"id", "m" + std::to_string(i)},
                             {"to", "bob"},
                             {"body", {{"type", "text"}, {"text", "第" + std::to_string(i)}}}});
  };
  const size_t total = 3 * ImState::kSentWindow;
  int64_t acknowledged = 0;
  for (size_t i = 1; i <= total; ++i) {
    ASSERT_EQ(send(state, i).code, 0);
    if (i % 100 == 0) {  // bob reads along, so that only the ids could pile up
      // The last event's seq becomes the cursor, and the next call acknowledges up to it.
      acknowledged = state.eventsAfter("bob", acknowledged).back()["seq"];
      state.eventsAfter("bob", acknowledged);
      // The changes gathered since the last write go to the store, then are cleared.
      ASSERT_TRUE(store->write(state.changes()));
      state.clearChanges();
    }
  }
  auto sentIn = [](const std::vector<ImState::Record>& records) {
    return std::count_if(records.begin(), records.end(),
                         [](const auto& record) { return record.section == "sent"; });
  };
  EXPECT_EQ(sentIn(state.records()), ImState::kSentWindow);
  // The store is closed before its file is read directly.
  store.reset();
  {
    base::SqliteDb db(stateFile());
    auto rows = db.query("SELECT key FROM records WHERE section = 'sent'");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), ImState::kSentWindow);
  }

  // Read back, the oldest and the latest of the window are still known: a retry answers the
  // same message and bob hears nothing new.
  ImState reread(true);
  ASSERT_TRUE(RelayStore::open(stateFile(), {}, &reread));
  // The oldest id still in the window, and the newest.
  for (size_t i : {total - ImState::kSentWindow + 1, total}) {
    auto retry = send(reread, i);
    EXPECT_EQ(retry.code, 0);
    EXPECT_EQ(retry.data["id"], "alice/m" + std::to_string(i));
  }
  // The retries added no event to bob's queue.
  EXPECT_TRUE(reread.eventsAfter("bob", acknowledged).empty());
}

}  // namespace
}  // namespace devserver
