// Shared by the request-layer tests: the server stand-in on loopback, an in-memory response
// cache, a screen that records what a manager tells it, and two small concrete managers (a
// detail endpoint and a paged, cached list) written the way the application writes them.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/run_loop.h"
#include "platform/base/value_readers.h"
#include "platform/net/http_client.h"
#include "tests/support/served_fixture.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/network/request/AIFNetworkingMethods.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"
#include "tvl_ios/network/request/RTAPIPagedManager.h"

namespace reqtest {

using base::Value;
using Journal = std::vector<std::string>;

// The response cache of a test: a map by the cache's key, counting saves.
class MemoryResponseCache : public RTAPIResponseCache {
 public:
  // The key is the service, the method and the escaped parameter string glued together with no
  // separator. For example, service "S", method "m" and {pn: 1} give "Smpn=1". Parameters that
  // differ only in empty or null values therefore share one entry.
  static std::string key(const std::string& service, const std::string& method,
                         const Value& params) {
    return service + method + AIF_urlParamsStringSignature(params, false);
  }
  // A miss returns nullopt, which keeps "no entry" apart from an entry holding an empty string.
  std::optional<std::string> fetchCachedDataWithServiceIdentifier(const std::string& service,
                                                                  const std::string& method,
                                                                  const Value& params) override {
    auto it = entries.find(key(service, method, params));
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
  // Saving under an existing key overwrites it, but the counter still goes up, so saves counts
  // every write and not the number of distinct entries.
  void saveCacheWithData(const std::string& data, const std::string& service,
                         const std::string& method, const Value& params) override {
    entries[key(service, method, params)] = data;
    ++saves;
  }

  std::map<std::string, std::string> entries;
  int saves = 0;
};

// A screen: the manager's parameter source, delegate and interceptor, writing each call it
// gets into the journal.
class Screen : public RTAPIManagerApiCallBackDelegate,
               public RTAPIManagerParamSourceDelegate,
               public RTAPIManagerInterceptor {
 public:
  // The journal is shared with the manager, so the screen's and the manager's entries interleave
  // in the order the calls really happened.
  explicit Screen(std::shared_ptr<Journal> journal) : journal(std::move(journal)) {}

  // The current params field is returned as it stands at each call, so a test can change it
  // between loads.
  Value paramsForApi(RTAPIBaseManager&) override {
    note("paramsForApi");
    return params;
  }
  // The optional hook runs inside the delegate call, after the count has gone up, so a test can
  // act from within the callback itself.
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override {
    note("didSuccess");
    ++successes;
    if (onSuccess) onSuccess(manager);
  }
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override {
    note("didFail");
    ++failures;
    if (onFail) onFail(manager);
  }
  // The veto field is returned unchanged; it stays empty unless a test sets it.
  std::optional<bool> managerShouldCallAPIWithParams(RTAPIBaseManager&, const Value&) override {
    note("shouldCall");
    return veto;
  }
  // The parameters the manager reports after calling are kept for the test to compare.
  void managerAfterCallingAPIWithParams(RTAPIBaseManager&, const Value& p) override {
    note("afterCalling");
    afterCallingParams = p;
  }
  // Both the success and the failure hooks write lastResponse, so it holds whichever of them ran
  // last.
  void managerBeforePerformSuccessWithResponse(RTAPIBaseManager&,
                                               const AIFURLResponsePtr& response) override {
    note("beforeSuccess");
    lastResponse = response;
  }
  void managerAfterPerformSuccessWithResponse(RTAPIBaseManager& manager,
                                              const AIFURLResponsePtr& response) override {
    note("afterSuccess");
    if (afterSuccess) afterSuccess(manager, response);
  }
  void managerBeforePerformFailWithResponse(RTAPIBaseManager&,
                                            const AIFURLResponsePtr& response) override {
    note("beforeFail");
    lastResponse = response;
  }
  void managerAfterPerformFailWithResponse(RTAPIBaseManager&, const AIFURLResponsePtr&) override {
    note("afterFail");
  }

  // The "screen." prefix sets these entries apart from the manager's "manager." ones in the shared
  // journal.
  void note(const std::string& event) { journal->push_back("screen." + event); }

  std::shared_ptr<Journal> journal;
  Value params = Value::object();
  std::optional<bool> veto;
  std::function<void(RTAPIBaseManager&)> onSuccess;
  std::function<void(RTAPIBaseManager&)> onFail;
  std::function<void(RTAPIBaseManager&, const AIFURLResponsePtr&)> afterSuccess;
  Value afterCallingParams;
  AIFURLResponsePtr lastResponse;
  int successes = 0;
  int failures = 0;
};

// The person-detail endpoint: keeps "data" when it is a dictionary, shows "msg" on failure.
class DetailManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  // The caller's journal replaces the default made at construction, so both the manager and the
  // screen write into one list.
  static std::shared_ptr<DetailManager> create(std::shared_ptr<Journal> journal) {
    auto manager = makeManager<DetailManager>();
    manager->journal = std::move(journal);
    return manager;
  }
  // The destructor writes to the journal, which the default at the field keeps valid even for a
  // manager never given one. A test can then see when the manager died relative to the callbacks.
  ~DetailManager() override { journal->push_back("manager.destroyed"); }

  std::string methodName() const override { return "interface=User&api=PersonDetail"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return requestMethod; }
  bool shouldCache() const override { return caching; }

  // The answer is decided by paramsValid, and every check is recorded as "manager.checkParams".
  bool isCorrectWithParamsData(RTAPIBaseManager&, const Value&) override {
    journal->push_back("manager.checkParams");
    return paramsValid;
  }
  // Only dictionary data passes unless acceptAnyAnswer is set.
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const Value& data) override {
    journal->push_back("manager.checkAnswer");
    return acceptAnyAnswer || data.is_object();
  }
  // personalInfo is replaced only when "data" in the raw answer is a dictionary, so any other kind
  // keeps the previous value. The base hook then runs.
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override {
    journal->push_back("manager.beforeSuccess");
    const Value& data = base::member(fetchedRawData(), "data");
    if (data.is_object()) personalInfo = data;
    RTAPIBaseManager::beforePerformSuccessWithResponse(response);
  }
  // A failure with no response or no content adds nothing. An empty "msg" is skipped too, so
  // shownMessages holds only real texts.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override {
    journal->push_back("manager.beforeFail");
    if (response && response->content()) {
      std::string msg = base::stringValue(*response->content(), "msg");
      if (!msg.empty()) shownMessages.push_back(msg);
    }
    RTAPIBaseManager::beforePerformFailWithResponse(response);
  }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  // The request method can be changed per test, and POST is the default.
  RTAPIRequestMethod requestMethod = RTAPIRequestMethodPOST;
  bool caching = false;
  bool paramsValid = true;
  bool acceptAnyAnswer = false;
  Value personalInfo = Value::object();
  std::vector<std::string> shownMessages;
};

// Rows of an activity-list answer: "data"."list".
class ActivityListReformer : public RTAPIManagerCallbackDataReformer {
 public:
  // The rows are taken out of the answer as member "list" of member "data".
  Value reformData(RTAPIBaseManager&, const Value& data) override {
    return base::member(base::member(data, "data"), "list");
  }
};

// The activity list: paged, cached.
class ListManager : public RTAPIPagedManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<ListManager> create() { return makeManager<ListManager>(); }

  std::string methodName() const override { return "interface=Event&api=ActivityList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return true; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const Value&) override { return true; }
  // Page rows are the fetched data passed through the reformer.
  Value pageRows() override { return fetchDataWithReformer(&reformer_); }

 private:
  ActivityListReformer reformer_;
};

// An answer of `count` activity rows.
inline Value activityPage(int count) {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) list.push_back({{"activityID", std::to_string(i)}});
  return {{"code", 200}, {"msg", "成功"}, {"data", {{"list", list}}}};
}

class RequestLayerTest : public tvltest::ServedTest {
 protected:
  void SetUp() override { startServer(); }

  // Runs the main loop until done returns true or the seconds run out, and returns the run loop's
  // result. Callers assert on it to fail early instead of hanging.
  static bool pumpUntil(const std::function<bool()>& done, double seconds = 60) {
    return base::RunLoop::main().runUntil(done, seconds);
  }

  // Waits until the HTTP client has no transfer left, then runs what the main loop holds:
  // afterwards nothing more can arrive, so a test can say that nothing did.
  static void expectNothingInFlight() {
    // The main loop is run only after the client is idle, so completions queued by the last
    // transfer are also delivered before the test goes on.
    EXPECT_TRUE(pumpUntil([] { return net::HttpClient::shared().activeCount() == 0; }));
    base::RunLoop::main().runPending();
  }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

}  // namespace reqtest
