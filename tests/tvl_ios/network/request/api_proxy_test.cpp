// The request proxy against the server stand-in: request ids, routing by transfer and by the
// server's "code", time-outs and cancelling; and what reaches the console of an answer.
#include <gtest/gtest.h>

#include <limits>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

#include "devserver/answer.h"
#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/base/settings.h"
#include "platform/base/text.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/request/AIFApiProxy.h"
#include "tvl_ios/network/request/AIFRequestGenerator.h"

namespace reqtest {
namespace {

const char* kApiProxyMethod = "interface=User&api=PersonDetail";

// Collects what the proxy hands back: a count for each callback kind and the last response. The
// callbacks capture this, so an Outcome must outlive any call that can still answer into it.
struct Outcome {
  int successes = 0;
  int failures = 0;
  AIFURLResponsePtr response;

  // Both callbacks keep the response, so a test can inspect it whichever path the proxy chose.
  AIFApiProxy::AIFCallback success() {
    return [this](const AIFURLResponsePtr& r) {
      ++successes;
      response = r;
    };
  }
  AIFApiProxy::AIFCallback fail() {
    return [this](const AIFURLResponsePtr& r) {
      ++failures;
      response = r;
    };
  }
  // Tests wait on calls() > 0 because either callback ends a request, and the case then decides
  // which one was expected.
  int calls() const { return successes + failures; }
};

class ApiProxyTest : public RequestLayerTest {
 protected:
  // Posts to kApiProxyMethod with an empty object unless params are given, and returns the id the
  // proxy assigned, which tests compare with the response's requestId().
  long long post(Outcome& outcome, const Value& params = Value::object()) {
    return AIFApiProxy::sharedInstance().callPOSTWithParams(params, kAIFServiceTvl, kApiProxyMethod,
                                                            outcome.success(), outcome.fail());
  }
};

// Ids count up from 1 and must never overflow. With the recorded id set to the largest long long,
// the next id comes out as 1 again rather than wrapping negative.
TEST_F(ApiProxyTest, NumbersRequestsFromOneAndWrapsAtTheLargestId) {
  AIFApiProxy& proxy = AIFApiProxy::sharedInstance();
  // Nothing is recorded until the first id has been handed out.
  EXPECT_EQ(proxy.recordedRequestId(), std::nullopt);  // a fresh process
  EXPECT_EQ(proxy.generateRequestId(), 1);
  EXPECT_EQ(proxy.generateRequestId(), 2);
  proxy.setRecordedRequestId(std::numeric_limits<long long>::max());
  EXPECT_EQ(proxy.generateRequestId(), 1);
}

// Routing has two layers. The HTTP status decides Failed versus OK. For a JSON object, the
// server's "code" then decides success: 200 as a number or as a string succeeds, while 201 or a
// missing code fails. Bodies that are not objects, such as an array or HTML, succeed, and HTML
// does so with no parsed content.
TEST_F(ApiProxyTest, RoutesByTransferAndByServerCode) {
  struct Case {
    const char* name;
    devserver::Answer answer;
    bool succeeds;
    AIFResponseStatus status;
    bool hasContent;
  };
  const Case cases[] = {
      {"code 200", devserver::Answer::json({{"code", 200}, {"data", {{"a", 1}}}}), true,
       AIFResponseStatusOK, true},
      {"code \"200\"", devserver::Answer::json({{"code", "200"}}), true, AIFResponseStatusOK, true},
      {"code 201", devserver::Answer::json({{"code", 201}}), false, AIFResponseStatusOK, true},
      {"no code", devserver::Answer::json({{"msg", "x"}}), false, AIFResponseStatusOK, true},
      {"JSON array", devserver::Answer::json(Value::array({1, 2})), true, AIFResponseStatusOK,
       true},
      {"HTML", devserver::Answer::text("<html></html>", "text/html"), true, AIFResponseStatusOK,
       false},
      {"HTTP 500 with JSON", devserver::Answer::json({{"code", 500}, {"msg", "m"}}, 500), false,
       AIFResponseStatusFailed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->setAnswer(kApiProxyMethod, c.answer);
    Outcome outcome;
    long long id = post(outcome);
    // ASSERT rather than EXPECT, because without a callback outcome.response stays null and the
    // checks below would dereference it.
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls() > 0; }));
    EXPECT_EQ(outcome.successes, c.succeeds ? 1 : 0);
    EXPECT_EQ(outcome.response->status(), c.status);
    EXPECT_EQ(outcome.response->content() != nullptr, c.hasContent);
    EXPECT_EQ(outcome.response->requestId(), id);
    // The raw body comes back byte for byte whatever the route, even when it was not parsed or the
    // call failed.
    EXPECT_EQ(outcome.response->responseData(), c.answer.body);
    EXPECT_FALSE(outcome.response->isCache());
  }
}

TEST_F(ApiProxyTest, ResponseCarriesTheRequestAndItsParameters) {
  Outcome outcome;
  // The space and ampersand in "a b&c" must survive form encoding as one value; the server-side
  // check below catches a split into a second field.
  Value params = {{"userID", "12"}, {"name", "a b&c"}};
  post(outcome, params);
  ASSERT_TRUE(pumpUntil([&] { return outcome.calls() > 0; }));
  ASSERT_NE(outcome.response->request(), nullptr);
  EXPECT_EQ(outcome.response->requestParams(), params);
  EXPECT_EQ(server->requests(kApiProxyMethod).at(0).form.at("name"), "a b&c");
}

TEST_F(ApiProxyTest, TimeOutFailsWithTimedOutStatus) {
  // Held until the server stops: only the time-out can end the call.
  devserver::Answer slow = devserver::Answer::json({{"code", 200}});
  // A held answer is not sent until the server releases or stops, so only the client's time-out
  // can end the call.
  slow.held = true;
  server->setAnswer(kApiProxyMethod, slow);
  // The request is built through the generator and sent with callApiWithRequest, because post()
  // offers no way to change the time-out of a single request.
  AIFURLRequest request =
      AIFRequestGenerator::sharedInstance().generatePOSTRequestWithServiceIdentifier(
          kAIFServiceTvl, Value::object(), kApiProxyMethod);
  request.httpRequest().timeoutSeconds = 0.2;  // the real one is 20 seconds
  Outcome outcome;
  AIFApiProxy::sharedInstance().callApiWithRequest(request, outcome.success(), outcome.fail());
  ASSERT_TRUE(pumpUntil([&] { return outcome.calls() > 0; }));
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.response->status(), AIFResponseStatusTimedOut);
}

TEST_F(ApiProxyTest, ConnectionRefusedFailsWithFailedStatus) {
  int port = server->port();
  server.reset();
  base::Settings::shared().set("server.address", "http://127.0.0.1:" + std::to_string(port));
  Outcome outcome;
  post(outcome);
  ASSERT_TRUE(pumpUntil([&] { return outcome.calls() > 0; }));
  EXPECT_EQ(outcome.failures, 1);
  EXPECT_EQ(outcome.response->status(), AIFResponseStatusFailed);
  EXPECT_EQ(outcome.response->content(), nullptr);
}

TEST_F(ApiProxyTest, CancelledRequestNeverCallsBack) {
  devserver::Answer slow = devserver::Answer::json({{"code", 200}});
  slow.held = true;
  server->setAnswer(kApiProxyMethod, slow);
  AIFApiProxy& proxy = AIFApiProxy::sharedInstance();
  Outcome outcome;
  long long id = post(outcome);
  // While the request is outstanding, its id is the only entry in the dispatch table.
  EXPECT_EQ(proxy.dispatchTableIds(), std::vector<long long>{id});
  // Waiting until the server has the request makes the cancel hit a transfer that is really in
  // flight, not one still queued.
  ASSERT_TRUE(server->waitForRequests(kApiProxyMethod, 1));
  proxy.cancelRequestWithRequestID(id);
  // Cancelling an id that is already gone, or an empty list, must change nothing and must not
  // throw.
  proxy.cancelRequestWithRequestID(id);  // again: nothing
  proxy.cancelRequestWithRequestIDList({});
  EXPECT_TRUE(proxy.dispatchTableIds().empty());
  // The client holds no transfer, and the answer to the request that got out has been made.
  expectNothingInFlight();
  // Releasing sends the answer, and waiting for it gives a stray callback the chance to fire
  // before the count is checked.
  server->releaseHeldAnswers();
  EXPECT_TRUE(server->waitForAnswers(kApiProxyMethod, 1));
  EXPECT_EQ(outcome.calls(), 0);
}

TEST_F(ApiProxyTest, CallWithoutCallbacksCompletesSilently) {
  // With both callbacks null, the request must still finish and leave the dispatch table, which is
  // what the wait below checks.
  long long id = AIFApiProxy::sharedInstance().callPOSTWithParams(
      Value::object(), kAIFServiceTvl, kApiProxyMethod, nullptr, nullptr);
  ASSERT_TRUE(pumpUntil([] { return AIFApiProxy::sharedInstance().dispatchTableIds().empty(); }));
  EXPECT_GT(id, 0);
}

// Four threads each post five requests. All 20 ids must be distinct, so id generation holds under
// concurrent callers, and every answer must arrive on the main thread.
TEST_F(ApiProxyTest, RequestsFromOtherThreadsGetUniqueIdsAndAnswersOnMain) {
  constexpr int kThreads = 4;
  constexpr int kEach = 5;
  std::mutex mu;
  std::set<long long> ids;
  int answered = 0;
  bool allOnMain = true;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        long long id = AIFApiProxy::sharedInstance().callPOSTWithParams(
            Value::object(), kAIFServiceTvl, kApiProxyMethod,
            [&](const AIFURLResponsePtr&) {
              allOnMain = allOnMain && base::isMainThread();
              ++answered;
            },
            nullptr);
        // The mutex guards only the id set, the one container the worker threads write at the same
        // time.
        std::lock_guard<std::mutex> lock(mu);
        ids.insert(id);
      }
    });
  }
  // Joining first guarantees all 20 ids have been inserted before the set is counted.
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(ids.size(), static_cast<size_t>(kThreads * kEach));
  ASSERT_TRUE(pumpUntil([&] { return answered == kThreads * kEach; }));
  EXPECT_TRUE(allOnMain);
  // Once every answer has been delivered, no entry may be left in the dispatch table.
  EXPECT_TRUE(AIFApiProxy::sharedInstance().dispatchTableIds().empty());
}

// Printed answers never show secrets.
TEST(AnswerConsoleTest, MasksSecretsByKeyAndByEndpoint) {
  // The secret keys sit at different depths, including inside an array element, so masking must
  // walk the whole tree. The "code" field must stay readable.
  Value answer = {{"code", 200},
                  {"data", {{"imPwd", "im-secret"}, {"user", {{"password", "pw-secret"}}}}},
                  {"list", {{{"token", "t-secret"}, {"pwd", "p-secret"}}}}};
  std::string text = AIFAnswerConsoleText("interface=User&api=Login", &answer, 10);
  for (const char* secret : {"im-secret", "pw-secret", "t-secret", "p-secret"}) {
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  }
  EXPECT_NE(text.find("\"code\":200"), std::string::npos);

  Value charge = {{"code", 200}, {"data", {{"id", "ch_1"}, {"credential", {{"k", "v"}}}}}};
  // For this endpoint, the whole data object is hidden whatever its keys: neither the id value nor
  // the "credential" key may appear.
  text = AIFAnswerConsoleText("interface=PingxxPay&api=ChargeAuth", &charge, 10);
  EXPECT_EQ(text.find("ch_1"), std::string::npos);
  EXPECT_EQ(text.find("credential"), std::string::npos);

  // Without a parsed answer, only the body's byte count is printed.
  EXPECT_EQ(AIFAnswerConsoleText("interface=User&api=Login", nullptr, 42),
            "<body of 42 bytes, not JSON>");
  // Only the interface and api query parameters are kept, in that order; version and the other
  // fields are dropped.
  EXPECT_EQ(AIFMethodNameOfURL("http://h/interface?version=2.0&Ttype=ios&Tversion=1&interface=A&"
                               "api=B"),
            "interface=A&api=B");
}

TEST(AnswerConsoleTest, MasksPhoneNumbersAndPersonalFields) {
  // Phone-like runs are masked wherever they appear: as a string field, as a bare number, inside
  // an array element and inside free text. The birthday field is masked as well.
  Value answer = {{"code", 200},
                  {"msg", "已发送至13812345678，请查收"},
                  {"data",
                   {{"phone", 13912345678LL},
                    {"birthday", "1994-06-18"},
                    {"list", {{{"mobile", "15012345678"}, {"note", "call 18612345678"}}}},
                    {"userID", "10001"},
                    {"stamp", "1712345678901"},
                    {"order", "139000000001"}}}};
  std::string text = AIFAnswerConsoleText("interface=User&api=Login", &answer, 10);
  for (const char* personal :
       {"13812345678", "13912345678", "1994-06-18", "15012345678", "18612345678"}) {
    EXPECT_EQ(text.find(personal), std::string::npos) << personal << " in " << text;
  }
  // The text around a masked run is kept, with <redacted> standing in its place.
  EXPECT_NE(text.find("已发送至<redacted>，请查收"), std::string::npos) << text;
  // Longer runs of digits are not phone numbers.
  for (const char* kept : {"\"10001\"", "1712345678901", "139000000001"}) {
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " missing from " << text;
  }
}

TEST(AnswerConsoleTest, ALongAnswerIsCutOnACharacterWithItsFullLengthSaid) {
  // Three-byte characters, so the cut falls inside one unless it steps back.
  std::string body;
  // 100000 three-byte characters make a body of about 300000 bytes, far past the cap.
  for (int i = 0; i < 100000; ++i) body += "好";
  Value answer = {{"msg", body}};
  std::string full = base::dumpJson(answer);
  std::string text = AIFAnswerConsoleText("interface=User&api=Long", &answer, full.size());
  std::string tail = "... <" + std::to_string(full.size()) + " bytes in all>";
  ASSERT_GT(text.size(), tail.size());
  // The note at the end reports the full length, so the reader knows how much was cut.
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // The cap holds the whole line, the note included.
  EXPECT_LE(text.size(), kAIFLoggedAnswerBytes);
  std::string head = text.substr(0, text.size() - tail.size());
  // Stepping back from the middle of a three-byte character drops at most two bytes. The head is
  // therefore longer than the cap minus the note minus 3, and it must be a prefix of the full
  // text.
  EXPECT_GT(head.size(), kAIFLoggedAnswerBytes - tail.size() - 3);
  EXPECT_EQ(full.compare(0, head.size(), head), 0);
  EXPECT_TRUE(base::isValidUtf8(head)) << "cut inside a character";

  Value small = {{"code", 200}};
  // A small answer fits under the cap and is printed whole, with no note.
  EXPECT_EQ(AIFAnswerConsoleText("interface=User&api=Small", &small, 12), R"({"code":200})");
}

// A failed transfer's body is written to system.log with its secrets masked.
TEST_F(ApiProxyTest, FailedTransferBodyIsLoggedMasked) {
  server->setAnswer(kApiProxyMethod,
                    devserver::Answer::json({{"code", 500}, {"data", {{"pwd", "p-secret"}}}}, 500));
  Outcome outcome;
  post(outcome);
  ASSERT_TRUE(pumpUntil([&] { return outcome.calls() > 0; }));
  std::string log;
  // The log file is polled until the line shows up, because writing it can lag behind the
  // callback.
  ASSERT_TRUE(pumpUntil([&] {
    log = base::readFile(base::AppDirectories::home() + "/log/system.log").value_or("");
    return log.find("\"code\":500") != std::string::npos;
  }));
  EXPECT_EQ(log.find("p-secret"), std::string::npos);
}

// A hostile server's answer nested far deeper than any real one is refused with a log line; one
// at the bound is printed whole, on the printing thread.
TEST_F(ApiProxyTest, AnswersNestedPastTheBoundAreRefusedAndThoseAtItPrinted) {
  // Wraps the marker in depth pairs of brackets, for example depth 2 gives [["x"]].
  auto nested = [](int depth, const std::string& inner) {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  std::string log;
  auto logShows = [&](const std::string& text) {
    return pumpUntil([&] {
      log = base::readFile(base::AppDirectories::home() + "/log/system.log").value_or("");
      return log.find(text) != std::string::npos;
    });
  };
  // At 20000 levels the answer gets no content and a refusal line is logged. At exactly
  // kMaxJsonDepth it is parsed and its marker is printed.
  for (auto [depth, marker, printed] :
       {std::tuple{20000, "\"deep\"", "answer refused: JSON nested deeper than 512 levels"},
        std::tuple{base::kMaxJsonDepth, "\"bound\"", "\"bound\""}}) {
    server->setAnswer(kApiProxyMethod,
                      devserver::Answer::text(nested(depth, marker), "application/json", 500));
    Outcome outcome;
    post(outcome);
    ASSERT_TRUE(pumpUntil([&] { return outcome.calls() > 0; }));
    EXPECT_EQ(outcome.response->content() != nullptr, depth == base::kMaxJsonDepth);
    EXPECT_TRUE(logShows(printed)) << depth;
  }
}

}  // namespace
}  // namespace reqtest
