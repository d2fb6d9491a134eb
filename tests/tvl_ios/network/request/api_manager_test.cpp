// The API manager pipeline against the server stand-in: the roads of an answer, the failures
// found before sending, interceptors, request ids, cancelling, lifetimes, the cached road and
// paging.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "devserver/answer.h"
#include "platform/base/app_directories.h"
#include "platform/base/file_io.h"
#include "platform/driving/base/relaunch.h"
#include "platform/net/reachability.h"
#include "tests/support/held_answers.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/network/request/AIFApiProxy.h"

namespace reqtest {
namespace {

const char* kDetail = "interface=User&api=PersonDetail";
const char* kList = "interface=Event&api=ActivityList";

class ApiManagerTest : public RequestLayerTest {
 protected:
  // A screen owning a detail manager, as screens do.
  void SetUp() override {
    // The base setup runs first, so the journal and server exist before the screen and manager are
    // built on them.
    RequestLayerTest::SetUp();
    screen = std::make_shared<Screen>(journal);
    manager = DetailManager::create(journal);
    // The screen fills three roles at once: delegate, parameter source and interceptor. That is
    // why "screen.*" steps are interleaved with "manager.*" steps in the journal.
    manager->setDelegate(screen);
    manager->setParamSource(screen);
    manager->setInterceptor(screen);
  }

  // Waits until the screen has heard at least `answers` outcomes, counting successes and failures
  // together. It returns false if pumpUntil gives up first.
  bool pumpUntilAnswered(int answers = 1) {
    return pumpUntil([&] { return screen->successes + screen->failures >= answers; });
  }

  std::shared_ptr<Screen> screen;
  std::shared_ptr<DetailManager> manager;
};

TEST_F(ApiManagerTest, SuccessRunsTheWholeRoadInOrder) {
  screen->params = {{"userID", "12"}, {"visitorID", "12"}};
  // A sent request returns an id above zero and is already listed as loading before any answer
  // arrives.
  long long id = manager->loadData();

  EXPECT_GT(id, 0);
  EXPECT_TRUE(manager->isLoading());
  EXPECT_EQ(manager->requestIdList(), std::vector<long long>{id});
  // The interceptor's afterCalling hook receives the parameters with the new request id added
  // under kRTAPIBaseManagerRequestID.
  EXPECT_EQ(screen->afterCallingParams[RTAPIBaseManager::kRTAPIBaseManagerRequestID], id);
  ASSERT_TRUE(pumpUntilAnswered());

  // Before sending, parameters are asked for first, then the veto, then the manager's own check,
  // then afterCalling. On the answer, the manager's check and its hook run before the screen's
  // hooks, and afterSuccess comes last.
  EXPECT_EQ(*journal,
            (Journal{"screen.paramsForApi", "screen.shouldCall", "manager.checkParams",
                     "screen.afterCalling", "manager.checkAnswer", "manager.beforeSuccess",
                     "screen.beforeSuccess", "screen.didSuccess", "screen.afterSuccess"}));
  EXPECT_EQ(manager->errorType(), RTAPIErrorKindSuccess);
  EXPECT_FALSE(manager->isLoading());
  // On success the manager keeps the fixture's detail data in personalInfo.
  EXPECT_EQ(manager->personalInfo["userName"], "小林");  // from the fixture
  EXPECT_EQ(screen->lastResponse->requestId(), id);
  EXPECT_FALSE(screen->lastResponse->isCache());

  auto sent = server->requests(kDetail);
  ASSERT_EQ(sent.size(), 1u);
  // The form carries exactly the screen's parameters, and the version travels in the query string
  // instead.
  EXPECT_EQ(sent[0].form,
            (std::map<std::string, std::string>{{"userID", "12"}, {"visitorID", "12"}}));
  EXPECT_EQ(sent[0].query.at("Tversion"), "1.0.0");
}

// How each kind of answer is routed, and what the manager keeps of it.
TEST_F(ApiManagerTest, AnswersTakeTheirRoad) {
  struct Case {
    const char* name;
    devserver::Answer answer;
    bool acceptAnyAnswer;
    bool succeeds;
    RTAPIErrorKind kind;
    // `shown` is compared as a C string. An empty one means shownMessages must stay empty.
    const char* shown;  // the concrete hook's "msg", "" for none
  };
  // A code of 200 passes as a number or as text, and any other code, or none, fails as Default
  // with its "msg" shown. A JSON array fails as InvalidResponse unless acceptAnyAnswer is set, in
  // which case an HTML body also succeeds. An HTTP error still shows a JSON "msg", but an HTML
  // body shows nothing.
  const Case cases[] = {
      {"code 200 as a number", devserver::Answer::json({{"code", 200}, {"data", {{"a", 1}}}}),
       false, true, RTAPIErrorKindSuccess, ""},
      {"code 200 as text", devserver::Answer::json({{"code", "200"}, {"data", {{"a", 1}}}}), false,
       true, RTAPIErrorKindSuccess, ""},
      {"code 500", devserver::Answer::json({{"code", 500}, {"msg", "服务器忙"}}), false, false,
       RTAPIErrorKindDefault, "服务器忙"},
      {"no code", devserver::Answer::json({{"msg", "没有code"}}), false, false,
       RTAPIErrorKindDefault, "没有code"},
      {"JSON array, dictionary wanted", devserver::Answer::json(Value::array({1, 2})), false, false,
       RTAPIErrorKindInvalidResponse, ""},
      {"JSON array, anything accepted", devserver::Answer::json(Value::array({1, 2})), true, true,
       RTAPIErrorKindSuccess, ""},
      {"HTML body", devserver::Answer::text("<html>oops</html>", "text/html"), true, true,
       RTAPIErrorKindSuccess, ""},
      {"HTTP 500 with JSON", devserver::Answer::json({{"code", 500}, {"msg", "挂了"}}, 500), false,
       false, RTAPIErrorKindDefault, "挂了"},
      {"HTTP 404 with HTML", devserver::Answer::text("<h1>404</h1>", "text/html", 404), false,
       false, RTAPIErrorKindDefault, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server->setAnswer(kDetail, c.answer);
    manager->acceptAnyAnswer = c.acceptAnyAnswer;
    // The manager is reused across cases, so its shown messages are cleared each time.
    manager->shownMessages.clear();
    // The counts before loading let each case wait for exactly one more outcome.
    int successes = screen->successes;
    int failures = screen->failures;

    manager->loadData();
    ASSERT_TRUE(
        pumpUntil([&] { return screen->successes + screen->failures > successes + failures; }));

    EXPECT_EQ(screen->successes - successes, c.succeeds ? 1 : 0);
    EXPECT_EQ(manager->errorType(), c.kind);
    EXPECT_EQ(manager->shownMessages,
              *c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{});
    EXPECT_FALSE(manager->isLoading());
  }
}

TEST_F(ApiManagerTest, KeepsRawBytesOfANonJsonAnswerAndTheRejectedAnswer) {
  manager->acceptAnyAnswer = true;
  server->setAnswer(kDetail, devserver::Answer::text("<p>hi</p>", "text/html"));
  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered(1));
  // A body that is not JSON is kept as raw bytes, in a binary value.
  ASSERT_TRUE(manager->fetchedRawData().is_binary());
  const auto& bytes = manager->fetchedRawData().get_binary();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<p>hi</p>");

  // A rejected answer is kept; a failed transfer keeps the previous one.
  manager->acceptAnyAnswer = false;
  server->setAnswer(kDetail, devserver::Answer::json(Value::array({1, 2})));
  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered(2));
  // The array was rejected as an answer but is still kept as the fetched data.
  EXPECT_EQ(manager->fetchedRawData(), Value::array({1, 2}));
  server->setAnswer(kDetail, devserver::Answer::json({{"code", 500}}, 500));
  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered(3));
  EXPECT_EQ(manager->fetchedRawData(), Value::array({1, 2}));
}

TEST_F(ApiManagerTest, SuccessfulAnswerIsPrintedWithSecretsMasked) {
  server->setAnswer(kDetail, devserver::Answer::json(
                                 {{"code", 200}, {"data", {{"imPwd", "im-secret"}, {"n", 7}}}}));
  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered());
  std::string log;
  // The log file is polled, because the masked line may be written after the success callback.
  ASSERT_TRUE(pumpUntil([&] {
    log = base::readFile(base::AppDirectories::home() + "/log/system.log").value_or("");
    return log.find("\"imPwd\":\"<redacted>\"") != std::string::npos;
  }));
  EXPECT_EQ(log.find("im-secret"), std::string::npos);
  // Masking applies only to the printed copy, and the fetched data keeps the secret.
  EXPECT_EQ(manager->fetchedRawData()["data"]["imPwd"], "im-secret");  // kept as it came
}

TEST_F(ApiManagerTest, InvalidParametersFailBeforeLoadDataReturns) {
  manager->paramsValid = false;
  // An id of 0 means nothing was sent.
  long long id = manager->loadData();
  EXPECT_EQ(id, 0);
  // The delegate heard it already, on this thread.
  EXPECT_EQ(*journal, (Journal{"screen.paramsForApi", "screen.shouldCall", "manager.checkParams",
                               "manager.beforeFail", "screen.beforeFail", "screen.didFail",
                               "screen.afterFail"}));
  EXPECT_EQ(manager->errorType(), RTAPIErrorKindInvalidParams);
  // A failure found before sending comes without any response object, and no message is shown for
  // it.
  EXPECT_EQ(screen->lastResponse, nullptr);
  EXPECT_TRUE(manager->shownMessages.empty());
  EXPECT_FALSE(manager->isLoading());
  expectNothingInFlight();
  EXPECT_EQ(server->requestCount(), 0u);
}

TEST_F(ApiManagerTest, NoNetworkFailsBeforeLoadDataReturns) {
  // Forcing reachability to not-reachable makes loadData fail at once with the NoNetwork kind, and
  // the server never sees a request.
  net::Reachability::shared().overrideStatusForTesting(net::Reachability::Status::kNotReachable);
  EXPECT_EQ(manager->loadData(), 0);
  EXPECT_EQ(screen->failures, 1);
  EXPECT_EQ(manager->errorType(), RTAPIErrorKindNoNetwork);
  EXPECT_TRUE(manager->shownMessages.empty());
  expectNothingInFlight();
  EXPECT_EQ(server->requestCount(), 0u);
}

// The image uploader starts its token requests off the main thread: a refusal is heard on
// that thread before loadData returns, an answer on the main thread.
TEST_F(ApiManagerTest, LoadDataFromABackgroundThread) {
  struct Case {
    const char* what;
    bool paramsValid;
    bool answeredOnMain;
  };
  // A refusal and an answered request are both started from another thread.
  for (const Case& c : {Case{"refused", false, false}, Case{"answered", true, true}}) {
    SCOPED_TRACE(c.what);
    auto caller = std::make_shared<Screen>(journal);
    auto loaded = DetailManager::create(journal);
    loaded->setDelegate(caller);
    loaded->setParamSource(caller);
    loaded->paramsValid = c.paramsValid;
    caller->params = {{"userID", "12"}};
    std::thread::id heardOn;
    // Both callbacks record the thread they ran on.
    caller->onSuccess =
        caller->onFail = [&](RTAPIBaseManager&) { heardOn = std::this_thread::get_id(); };
    long long id = -1;
    bool heardBeforeReturn = false;
    std::thread::id callerThread;
    // Joining means loadData has returned on the other thread before anything is checked. Any
    // outcome heard by then came synchronously.
    std::thread([&] {
      callerThread = std::this_thread::get_id();
      id = loaded->loadData();
      heardBeforeReturn = caller->failures + caller->successes > 0;
    }).join();
    // The answer is delivered on the test's own thread, the one that pumps the main loop.
    if (c.answeredOnMain) {
      EXPECT_GT(id, 0);
      EXPECT_FALSE(heardBeforeReturn);
      ASSERT_TRUE(pumpUntil([&] { return caller->successes > 0; }));
      EXPECT_EQ(heardOn, std::this_thread::get_id());
      EXPECT_EQ(loaded->personalInfo["userName"], "小林");
      EXPECT_FALSE(loaded->isLoading());
    } else {
      EXPECT_EQ(id, 0);
      EXPECT_TRUE(heardBeforeReturn);
      EXPECT_EQ(heardOn, callerThread);
      EXPECT_EQ(loaded->errorType(), RTAPIErrorKindInvalidParams);
    }
  }
}

TEST_F(ApiManagerTest, VetoStopsTheCallSilently) {
  // A first full round trip, after which the journal is cleared so only the vetoed call's steps
  // are compared.
  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered());
  journal->clear();

  // With `veto` set to false, the screen's shouldCall stops the call. Nothing runs after it: there
  // is no own check and no failure callback, the error kind is left as it was, and the server
  // still counts only the first request.
  screen->veto = false;
  EXPECT_EQ(manager->loadData(), 0);
  EXPECT_EQ(*journal, (Journal{"screen.paramsForApi", "screen.shouldCall"}));
  EXPECT_EQ(manager->errorType(), RTAPIErrorKindSuccess);  // unchanged
  expectNothingInFlight();
  EXPECT_EQ(server->requestCount(), 1u);
}

// A manager that is its own interceptor never hears its interceptor operations.
class SelfInterceptingManager : public DetailManager, public RTAPIManagerInterceptor {
 public:
  // Each hook only records its name. Because note returns false, shouldCall would veto the call if
  // it were ever asked.
  std::optional<bool> managerShouldCallAPIWithParams(RTAPIBaseManager&, const Value&) override {
    return note("shouldCall");
  }
  void managerAfterCallingAPIWithParams(RTAPIBaseManager&, const Value&) override {
    note("afterCalling");
  }
  void managerBeforePerformSuccessWithResponse(RTAPIBaseManager&,
                                               const AIFURLResponsePtr&) override {
    note("beforeSuccess");
  }
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager&,
                                              const AIFURLResponsePtr&) override {
    note("afterSuccess");
  }
  void managerBeforePerformFailWithResponse(RTAPIBaseManager&, const AIFURLResponsePtr&) override {
    note("beforeFail");
  }
  void managerAfterPerformFailWithResponse(RTAPIBaseManager&, const AIFURLResponsePtr&) override {
    note("afterFail");
  }
  // The false return doubles as shouldCall's answer.
  bool note(const std::string& event) {
    heard.push_back(event);
    return false;
  }
  std::vector<std::string> heard;
};

TEST_F(ApiManagerTest, OwnInterceptorIsNeverCalled) {
  auto self = RTAPIBaseManager::makeManager<SelfInterceptingManager>();
  self->setDelegate(screen);
  self->setInterceptor(self);
  // The id is above zero, so the self-vetoing shouldCall was not asked.
  EXPECT_GT(self->loadData(), 0);  // its own veto is not asked
  ASSERT_TRUE(pumpUntilAnswered());
  // The failure path found before sending also skips the manager's own interceptor hooks.
  self->paramsValid = false;
  self->loadData();
  EXPECT_EQ(screen->failures, 1);
  EXPECT_TRUE(self->heard.empty());
}

TEST_F(ApiManagerTest, TwoLoadsInARowSendTwoRequests) {
  // Holding the answer keeps the first request in flight while the second one starts.
  server->setAnswer(kDetail, [] {
    devserver::Answer answer = devserver::Answer::json({{"code", 200}, {"data", {{"n", 1}}}});
    answer.held = true;
    return answer;
  }());
  long long first = manager->loadData();
  long long second = manager->loadData();
  // Ids are handed out one after the other, and both stay listed until their answers arrive.
  EXPECT_EQ(second, first + 1);
  EXPECT_EQ(manager->requestIdList(), (std::vector<long long>{first, second}));
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kDetail, 2));
  ASSERT_TRUE(pumpUntilAnswered(2));
  EXPECT_EQ(screen->successes, 2);
  // The id list empties once both answers have been handled.
  EXPECT_TRUE(manager->requestIdList().empty());
  EXPECT_EQ(server->requestCount(kDetail), 2u);
}

TEST_F(ApiManagerTest, CancelledRequestNeverCallsBack) {
  devserver::Answer slow = devserver::Answer::json({{"code", 200}});
  slow.held = true;
  server->setAnswer(kDetail, slow);
  long long id = manager->loadData();
  // Waits until the request has reached the server, so cancelling happens while the request is in
  // flight.
  ASSERT_TRUE(server->waitForRequests(kDetail, 1));
  manager->cancelAllRequests();

  EXPECT_FALSE(manager->isLoading());
  // The cancelled id is gone from the proxy's dispatch table.
  auto inFlight = AIFApiProxy::sharedInstance().dispatchTableIds();
  EXPECT_EQ(std::count(inFlight.begin(), inFlight.end(), id), 0);
  // The client holds no transfer, and the answer to the request that got out has been made.
  expectNothingInFlight();
  // Letting the held answer out afterwards brings no callback, and the journal stops at
  // afterCalling.
  server->releaseHeldAnswers();
  EXPECT_TRUE(server->waitForAnswers(kDetail, 1));
  EXPECT_EQ(screen->successes + screen->failures, 0);
  EXPECT_EQ(*journal, (Journal{"screen.paramsForApi", "screen.shouldCall", "manager.checkParams",
                               "screen.afterCalling"}));
}

TEST_F(ApiManagerTest, AnswerAfterTheScreenIsGoneRunsTheRoadWithoutADelegate) {
  auto cache = std::make_shared<MemoryResponseCache>();
  manager->setCache(cache);
  manager->caching = true;
  devserver::Answer slow = devserver::Answer::json({{"code", 200}, {"data", {{"a", 1}}}});
  slow.held = true;
  server->setAnswer(kDetail, slow);
  // Weak pointers only watch lifetimes and hold nothing.
  std::weak_ptr<DetailManager> alive = manager;
  std::weak_ptr<Screen> screenAlive = screen;

  EXPECT_GT(manager->loadData(), 0);
  // Drops every reference the test holds.
  screen.reset();
  manager.reset();
  EXPECT_FALSE(alive.expired());  // the request in flight holds it
  EXPECT_TRUE(screenAlive.expired());

  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kDetail, 1));
  // Once the answer has been handled, the request lets go of the manager and it is destroyed.
  ASSERT_TRUE(pumpUntil([&] { return alive.expired(); }));
  // With the screen gone, only the manager's own hook runs, and the answer is still saved to the
  // cache once.
  EXPECT_EQ(journal->at(journal->size() - 2), "manager.beforeSuccess");
  EXPECT_EQ(journal->back(), "manager.destroyed");
  EXPECT_EQ(cache->saves, 1);
}

// Quitting while a request is in flight: the request still holds its manager, whose destructor
// cancels its requests through the proxy.
TEST_F(ApiManagerTest, TheProcessExitsCleanlyWithARequestInFlight) {
  // In the threadsafe style the child re-runs the test binary from the start, so it does not fork
  // a process that already has the server's threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Never answered: the child exits first.
  devserver::Answer slow = devserver::Answer::json({{"code", 200}, {"data", {{"a", 1}}}});
  slow.held = true;
  server->setAnswer(kDetail, slow);
  // The alarm ends the child after 30 seconds if it never reaches exit. The test passes only on a
  // clean exit with code 0.
  EXPECT_EXIT(
      {
        ::alarm(30);
        manager->loadData();
        screen.reset();
        manager.reset();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// A relaunch numbers requests from 1 again: a manager of the old process, let go with its
// cancelled request, must not cancel the new process's request of the same number.
TEST_F(ApiManagerTest, AManagerFromBeforeARelaunchLeavesTheNewRequestsAlone) {
  devserver::Answer slow = devserver::Answer::json({{"code", 200}, {"data", {{"a", 1}}}});
  slow.held = true;
  server->setAnswer(kDetail, slow);
  std::weak_ptr<DetailManager> old = manager;
  // This is the process's first request, so it gets id 1.
  ASSERT_EQ(manager->loadData(), 1);
  screen.reset();
  manager.reset();
  base::driving::simulateRelaunch();
  // After the relaunch the old manager is gone.
  EXPECT_TRUE(old.expired());

  // The new answer is not held.
  server->setAnswer(kDetail, devserver::Answer::json({{"code", 200}, {"data", {{"a", 1}}}}));
  screen = std::make_shared<Screen>(journal);
  manager = DetailManager::create(journal);
  manager->setDelegate(screen);
  // The new request is numbered 1 as well, the same number as the old cancelled one.
  ASSERT_EQ(manager->loadData(), 1);
  // The old request's answer, if it got out, comes while the new one is out.
  server->releaseHeldAnswers();
  EXPECT_TRUE(pumpUntilAnswered());
  // Exactly one success means the new request was not cancelled along with the old one.
  EXPECT_EQ(screen->successes, 1);
}

TEST_F(ApiManagerTest, DelegateMayDropTheManagerInsideItsCallback) {
  // The screen holds the only reference and lets it go in its callbacks; the manager lives on
  // until its road is over.
  screen->onSuccess = [&](RTAPIBaseManager&) { manager.reset(); };
  screen->onFail = [&](RTAPIBaseManager&) { manager.reset(); };
  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered());
  // Destruction comes after afterSuccess, even though the reference was dropped inside didSuccess.
  EXPECT_EQ(journal->back(), "manager.destroyed");
  EXPECT_EQ(journal->at(journal->size() - 2), "screen.afterSuccess");

  // The same for a failure found before sending, inside loadData itself.
  manager = DetailManager::create(journal);
  manager->setDelegate(screen);
  manager->setInterceptor(screen);
  manager->paramsValid = false;
  journal->clear();
  EXPECT_EQ(manager->loadData(), 0);
  // The manager is dropped inside didFail, yet it survives until afterFail has run, all within
  // loadData.
  EXPECT_EQ(*journal, (Journal{"screen.shouldCall", "manager.checkParams", "manager.beforeFail",
                               "screen.beforeFail", "screen.didFail", "screen.afterFail",
                               "manager.destroyed"}));
}

TEST_F(ApiManagerTest, CachedAnswerComesOnTheNextTurnAndIsNotSavedAgain) {
  auto cache = std::make_shared<MemoryResponseCache>();
  manager->setCache(cache);
  manager->caching = true;
  screen->params = {{"userID", "12"}};

  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered(1));
  EXPECT_EQ(cache->saves, 1);
  // The cache key joins the service name, the request path and the parameters as key=value, with
  // nothing between them.
  EXPECT_EQ(cache->entries.count("kAIFServiceTvlinterface=User&api=PersonDetailuserID=12"), 1u);

  // A load answered from the cache returns 0 and does not count as loading. Its success is
  // delivered on a later turn of the loop.
  EXPECT_EQ(manager->loadData(), 0);
  EXPECT_FALSE(manager->isLoading());
  EXPECT_EQ(screen->successes, 1);  // not yet: on the next turn
  ASSERT_TRUE(pumpUntilAnswered(2));
  EXPECT_TRUE(screen->lastResponse->isCache());
  // A cached response has request id 0, carries the parameters it was looked up with, and is not
  // saved again.
  EXPECT_EQ(screen->lastResponse->requestId(), 0);
  EXPECT_EQ(screen->lastResponse->requestParams(), screen->params);
  EXPECT_EQ(cache->saves, 1);
  EXPECT_EQ(server->requestCount(kDetail), 1u);

  // refreshData always goes to the network, so it sends a second request and saves a second time.
  EXPECT_GT(manager->refreshData(), 0);  // never from the cache
  ASSERT_TRUE(pumpUntilAnswered(3));
  EXPECT_EQ(server->requestCount(kDetail), 2u);
  EXPECT_EQ(cache->saves, 2);
}

TEST_F(ApiManagerTest, RejectedAnswersAreNotCached) {
  auto cache = std::make_shared<MemoryResponseCache>();
  manager->setCache(cache);
  manager->caching = true;
  server->setAnswer(kDetail, devserver::Answer::json(Value::array({1})));
  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered());
  // A code of 201 is not a success, so neither this answer nor the rejected array is saved.
  server->setAnswer(kDetail, devserver::Answer::json({{"code", 201}}));
  manager->loadData();
  ASSERT_TRUE(pumpUntilAnswered(2));
  EXPECT_EQ(cache->saves, 0);
}

TEST_F(ApiManagerTest, UnknownRequestTypeSendsNothing) {
  // For a request method with no known meaning, loadData returns 0. afterCalling still runs, but
  // it sees id 0.
  manager->requestMethod = static_cast<RTAPIRequestMethod>(7);
  EXPECT_EQ(manager->loadData(), 0);
  EXPECT_FALSE(manager->isLoading());
  EXPECT_EQ(screen->afterCallingParams[RTAPIBaseManager::kRTAPIBaseManagerRequestID], 0);
}

// Paging: a list screen with a paged, cached manager.
class PagedManagerTest : public RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    screen = std::make_shared<Screen>(journal);
    list = ListManager::create();
    list->setDelegate(screen);
    list->setParamSource(screen);
    // The list manager shares the fixture's cache, so tests can seed and inspect it.
    list->setCache(cache);
  }

  void answerPage(int rows) {
    server->setAnswer(kList, devserver::Answer::json(activityPage(rows)));
  }
  void pumpUntilAnswered(int answers) {
    // ASSERT inside a void helper stops only the helper, not the calling test.
    ASSERT_TRUE(pumpUntil([&] { return screen->successes + screen->failures >= answers; }));
  }

  std::shared_ptr<MemoryResponseCache> cache = std::make_shared<MemoryResponseCache>();
  std::shared_ptr<Screen> screen;
  std::shared_ptr<ListManager> list;
};

TEST_F(PagedManagerTest, PagesOf20And20And5EndTheList) {
  // With a page size of 20, a full page moves the next page number on by one. A short page of 5
  // ends the list and leaves the number at 3, so the list holds 20+20+5 = 45 rows.
  const int pages[] = {20, 20, 5};
  const int expectedNext[] = {2, 3, 3};
  const bool expectedNoMore[] = {false, false, true};
  for (int i = 0; i < 3; ++i) {
    answerPage(pages[i]);
    if (i == 0) {
      list->refreshData();
    } else {
      list->loadNextPage();
    }
    pumpUntilAnswered(i + 1);
    EXPECT_EQ(list->nextPageNumber(), expectedNext[i]) << "page " << i + 1;
    EXPECT_EQ(list->noMoreData(), expectedNoMore[i]) << "page " << i + 1;
  }
  EXPECT_EQ(list->rows().size(), 45u);
  auto sent = server->requests(kList);
  ASSERT_EQ(sent.size(), 3u);
  // The third request asks for pn=3 with ps=20.
  EXPECT_EQ(sent[2].form.at("pn"), "3");
  EXPECT_EQ(sent[2].form.at("ps"), "20");
}

TEST_F(PagedManagerTest, AnEmptyPageAfterAFullOneEndsTheList) {
  answerPage(20);
  list->refreshData();
  pumpUntilAnswered(1);
  answerPage(0);
  list->loadNextPage();
  pumpUntilAnswered(2);
  EXPECT_TRUE(list->noMoreData());
  // An empty page ends the list without moving the page number, and the rows already loaded stay.
  EXPECT_EQ(list->nextPageNumber(), 2);
  EXPECT_EQ(list->rows().size(), 20u);

  // A first page starts over.
  answerPage(3);
  // A refresh replaces the rows instead of appending to them, and it clears the next-page flag.
  list->refreshData();
  pumpUntilAnswered(3);
  EXPECT_EQ(list->rows().size(), 3u);
  EXPECT_FALSE(list->isLoadNextPage());
}

TEST_F(PagedManagerTest, NothingStartsWhileAPageIsLoading) {
  devserver::Answer slow = devserver::Answer::json(activityPage(20));
  slow.held = true;
  server->setAnswer(kList, slow);
  EXPECT_GT(list->refreshData(), 0);
  // While the refresh is held in flight, loadNextPage, loadData and refreshData start nothing.
  // Only one request reaches the server.
  list->loadNextPage();
  EXPECT_EQ(list->loadData(), 0);
  EXPECT_EQ(list->refreshData(), 0);
  EXPECT_FALSE(list->isLoadNextPage());
  ASSERT_TRUE(tvltest::releaseWhenAsked(*server, kList, 1));
  pumpUntilAnswered(1);
  EXPECT_EQ(server->requestCount(kList), 1u);
}

TEST_F(PagedManagerTest, AFailedPageChangesNothingAndARowlessAnswerEmptiesTheList) {
  answerPage(20);
  list->refreshData();
  pumpUntilAnswered(1);
  server->setAnswer(kList, devserver::Answer::json({{"code", 500}}));
  list->loadNextPage();
  pumpUntilAnswered(2);
  // A failed next page leaves the page number, the rows and the next-page flag as they were, so
  // the next loadNextPage asks for the same page again.
  EXPECT_EQ(list->nextPageNumber(), 2);
  EXPECT_TRUE(list->isLoadNextPage());
  EXPECT_EQ(list->rows().size(), 20u);

  // A successful answer whose "data" is not a list empties the rows but does not end the list.
  server->setAnswer(kList, devserver::Answer::json({{"code", 200}, {"data", "none"}}));
  list->loadNextPage();
  pumpUntilAnswered(3);
  EXPECT_EQ(list->rows().size(), 0u);
  EXPECT_EQ(list->nextPageNumber(), 2);
  EXPECT_FALSE(list->noMoreData());
}

TEST_F(PagedManagerTest, NoFurtherPageIsAskedOnceTheListHasEnded) {
  answerPage(7);
  list->refreshData();
  pumpUntilAnswered(1);
  ASSERT_TRUE(list->noMoreData());
  // Once noMoreData is set, loadNextPage sends nothing and sets no loading state.
  list->loadNextPage();
  EXPECT_FALSE(list->isLoading());
  EXPECT_FALSE(list->isLoadNextPage());
  EXPECT_EQ(server->requestCount(kList), 1u);
  EXPECT_EQ(list->rows().size(), 7u);
}

TEST_F(PagedManagerTest, AFailedPullDownPutsThePagingBackForTheFooter) {
  answerPage(20);
  list->refreshData();
  pumpUntilAnswered(1);
  answerPage(7);
  list->loadNextPage();
  pumpUntilAnswered(2);
  ASSERT_TRUE(list->noMoreData());

  server->setAnswer(kList, devserver::Answer::json({{"code", 500}}));
  // The list holds 27 rows and has ended. A failed pull-down restores the paging as it was: next
  // page 2, and the list still ended.
  list->refreshData();
  pumpUntilAnswered(3);
  EXPECT_EQ(list->nextPageNumber(), 2);
  EXPECT_TRUE(list->noMoreData());

  // Before the list ended: the footer asks for page 2, not page 1 a second time.
  answerPage(20);
  list->refreshData();
  pumpUntilAnswered(4);
  server->setAnswer(kList, devserver::Answer::json({{"code", 500}}));
  list->refreshData();
  pumpUntilAnswered(5);
  answerPage(5);
  list->loadNextPage();
  pumpUntilAnswered(6);
  // After the refresh failed, the footer's load asks for pn=2, and its 5 rows join the 20 already
  // there, making 25.
  EXPECT_EQ(server->requests(kList).back().form.at("pn"), "2");
  EXPECT_EQ(list->rows().size(), 25u);
}

// The cached-list convention: the screen is the interceptor, shows the cached first page at
// once and then refreshes it from the network.
TEST_F(PagedManagerTest, CachedFirstPageIsShownThenRefreshed) {
  list->setInterceptor(screen);
  // On a cached first page, this hook schedules a network refresh for a later turn. The weak
  // pointer skips the refresh if the manager is gone by then.
  screen->afterSuccess = [](RTAPIBaseManager& manager, const AIFURLResponsePtr& response) {
    auto& paged = static_cast<ListManager&>(manager);
    if (response->isCache() && !paged.isLoadNextPage()) {
      base::dispatchMain([weak = paged.weak_from_this()] {
        if (auto m = weak.lock()) static_cast<ListManager&>(*m).refreshData();
      });
    }
  };
  screen->params = {{"userID", "12"}};
  // Seeds the cache under the key for the screen's parameters plus pn=1 and ps=20, with a 2-row
  // page.
  cache->entries[MemoryResponseCache::key(kAIFServiceTvl, kList,
                                          {{"userID", "12"}, {"pn", "1"}, {"ps", "20"}})] =
      base::dumpJson(activityPage(2));
  answerPage(20);

  std::vector<size_t> shown;
  screen->onSuccess = [&](RTAPIBaseManager&) { shown.push_back(list->rows().size()); };

  // The first load is served from the cache and returns 0. The screen then hears two successes: 2
  // cached rows, then 20 rows from the single network request.
  EXPECT_EQ(list->loadData(), 0);
  pumpUntilAnswered(2);
  EXPECT_EQ(shown, (std::vector<size_t>{2, 20}));
  EXPECT_EQ(server->requestCount(kList), 1u);
  EXPECT_EQ(list->nextPageNumber(), 2);
}

TEST_F(PagedManagerTest, WithoutAParameterSourceStillSendsThePage) {
  auto bare = ListManager::create();
  bare->setDelegate(screen);
  bare->refreshData();
  pumpUntilAnswered(1);
  auto sent = server->requests(kList);
  ASSERT_EQ(sent.size(), 1u);
  // Without a parameter source, the form carries only the paging fields, pn and ps.
  EXPECT_EQ(sent[0].form, (std::map<std::string, std::string>{{"pn", "1"}, {"ps", "20"}}));
  EXPECT_EQ(bare->rows().size(), 20u);  // the fixture's first page
}

}  // namespace
}  // namespace reqtest
