// One API manager call end to end (loadData until managerCallAPIDidSuccess) against the local
// server stand-in, beside a bare libcurl request to the same endpoint over a kept-alive
// connection with TCP_NODELAY, and the same POST through the HTTP client alone, all asking for
// the same compression. The manager against the client is what the request layer adds; the
// client against bare libcurl is what driving libcurl from the main loop adds. This machine's
// noise drifts over seconds, so BM_SideBySide takes turns between the three kinds and reports
// their medians and ratios as counters.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value.h"
#include "platform/base/value_readers.h"
#include "platform/driving/base/relaunch.h"
#include "platform/net/form_encoding.h"
#include "platform/net/http_client.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/request/RTAPIBaseManager.h"

namespace {

const char* kMethod = "interface=User&api=PersonDetail";
const char* kAnswerFixture = TVL_SOURCE_DIR "/devserver/fixtures/User/PersonDetail.json";

class PersonDetailManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<PersonDetailManager> create() {
    return makeManager<PersonDetailManager>();
  }
  std::string methodName() const override { return kMethod; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value& data) override {
    return data.is_object();
  }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override {
    const base::Value& data = base::member(fetchedRawData(), "data");
    if (data.is_object()) personalInfo = data;
    RTAPIBaseManager::beforePerformSuccessWithResponse(response);
  }
  base::Value personalInfo = base::Value::object();
};

class Screen : public RTAPIManagerApiCallBackDelegate, public RTAPIManagerParamSourceDelegate {
 public:
  base::Value paramsForApi(RTAPIBaseManager&) override {
    return {{"userID", "12"}, {"visitorID", "12"}};
  }
  void managerCallAPIDidSuccess(RTAPIBaseManager&) override { ++successes; }
  void managerCallAPIDidFailed(RTAPIBaseManager&) override { ++failures; }
  long successes = 0;
  long failures = 0;
};

// The stand-in server with the fixtures of the source tree, kept alive between requests.
std::unique_ptr<devserver::DevServer> startServer() {
  devserver::DevServer::Options options;
  options.fixturesDir = (std::filesystem::path(TVL_SOURCE_DIR) / "devserver/fixtures").string();
  options.keepAlive = true;
  auto server = std::make_unique<devserver::DevServer>(options);
  if (!server->start()) return nullptr;
  server->applyToSettings();
  return server;
}

std::string interfaceURL(const devserver::DevServer& server) {
  return server.baseURL() + "/interface?version=2.0&Ttype=ios&Tversion=" +
         base::Settings::shared().string("bundle.short_version") + "&" + kMethod;
}

const net::FormFields kFields{{"userID", "12"}, {"visitorID", "12"}};

// One manager call: loadData until managerCallAPIDidSuccess.
class ManagerRound {
 public:
  ManagerRound() {
    manager_->setDelegate(screen_);
    manager_->setParamSource(screen_);
  }
  bool once() {
    long before = screen_->successes + screen_->failures;
    manager_->loadData();
    base::RunLoop::main().runUntil([&] { return screen_->successes + screen_->failures > before; },
                                   5);
    return screen_->successes > 0 && screen_->failures == 0 &&
           screen_->successes + screen_->failures > before;
  }

 private:
  std::shared_ptr<Screen> screen_ = std::make_shared<Screen>();
  std::shared_ptr<PersonDetailManager> manager_ = PersonDetailManager::create();
};

// The same POST through net::HttpClient, completion on the main loop.
class ClientRound {
 public:
  explicit ClientRound(std::string url) : url_(std::move(url)) {}
  bool once() {
    bool done = false;
    bool ok = false;
    net::HttpClient::shared().send(
        net::formPostRequest(url_, kFields, 20),
        [&](net::HttpOperation&, const std::string&) { done = ok = true; },
        [&](net::HttpOperation&, const net::Error& error) {
          done = true;
          lastError = std::to_string(error.code) + " " + error.message;
        });
    base::RunLoop::main().runUntil([&] { return done; }, 5);
    return ok;
  }
  std::string lastError;

 private:
  std::string url_;
};

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// The same POST through a bare libcurl handle kept alive with TCP_NODELAY.
class BareRound {
 public:
  explicit BareRound(const std::string& url)
      : body_(net::formEncode(kFields)), curl_(curl_easy_init()) {
    headers_ = curl_slist_append(nullptr,
                                 "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body_.c_str());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body_.size()));
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
    curl_easy_setopt(curl_, CURLOPT_TCP_NODELAY, 1L);
    // The same compression asked as the client asks (the stand-in server compresses when asked).
    curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &answer_);
  }
  ~BareRound() {
    curl_slist_free_all(headers_);
    curl_easy_cleanup(curl_);
  }
  BareRound(const BareRound&) = delete;
  BareRound& operator=(const BareRound&) = delete;
  bool once() {
    answer_.clear();
    bool ok = curl_easy_perform(curl_) == CURLE_OK && !answer_.empty();
    benchmark::DoNotOptimize(answer_.data());
    return ok;
  }

 private:
  std::string body_;
  CURL* curl_;
  curl_slist* headers_ = nullptr;
  std::string answer_;
};

// The stand-in server on a fresh home, or nullptr (the benchmark is then skipped).
std::unique_ptr<devserver::DevServer> prepare(benchmark::State& state) {
  base::RunLoop::main().bindToCurrentThread();
  base::driving::useFreshHome();
  base::setConsoleLogging(false);
  auto server = startServer();
  if (!server) state.SkipWithError("the server stand-in did not start");
  return server;
}

template <class Round>
void runRounds(benchmark::State& state, Round& round) {
  long failures = 0;
  for (auto _ : state) {
    if (!round.once()) ++failures;
  }
  if (failures > 0) state.SkipWithError("a request failed");
}

void BM_ManagerCall(benchmark::State& state) {
  auto server = prepare(state);
  if (!server) return;
  ManagerRound round;
  runRounds(state, round);
}
BENCHMARK(BM_ManagerCall)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

void BM_HttpClientPost(benchmark::State& state) {
  auto server = prepare(state);
  if (!server) return;
  ClientRound round(interfaceURL(*server));
  runRounds(state, round);
}
BENCHMARK(BM_HttpClientPost)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

void BM_BareCurlPost(benchmark::State& state) {
  auto server = prepare(state);
  if (!server) return;
  BareRound round(interfaceURL(*server));
  runRounds(state, round);
}
BENCHMARK(BM_BareCurlPost)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

double medianMicros(std::vector<double> seconds) {
  if (seconds.empty()) return 0;
  std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
  return seconds[seconds.size() / 2] * 1e6;
}

// The three side by side: each iteration makes a block of requests of each kind in turn, so
// the machine's noise falls on all three alike; the counters are the median round trips and
// their ratios. Read the blocks of 16. With blocks of 1 the kinds charge each other: the
// manager's request follows the bare round, so the server's thread for the connection it
// shares with the client has slept through that round and wakes more slowly (about 20 µs
// more on this machine), while the client's follows the manager's at once. With the client's
// turn first, the two swap places.
void BM_SideBySide(benchmark::State& state) {
  const int64_t block = state.range(0);
  auto server = prepare(state);
  if (!server) return;
  ManagerRound manager;
  ClientRound client(interfaceURL(*server));
  BareRound bare(interfaceURL(*server));
  std::vector<double> managerTimes, clientTimes, bareTimes;
  long failures = 0;
  auto timed = [&](auto& round, std::vector<double>& times) {
    auto start = std::chrono::steady_clock::now();
    if (!round.once()) ++failures;
    times.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  };
  for (auto _ : state) {
    for (int64_t i = 0; i < block; ++i) timed(manager, managerTimes);
    for (int64_t i = 0; i < block; ++i) timed(client, clientTimes);
    for (int64_t i = 0; i < block; ++i) timed(bare, bareTimes);
  }
  if (failures > 0) return state.SkipWithError("a request failed");
  double managerUs = medianMicros(managerTimes);
  double clientUs = medianMicros(clientTimes);
  double bareUs = medianMicros(bareTimes);
  state.counters["manager_us"] = managerUs;
  state.counters["client_us"] = clientUs;
  state.counters["bare_us"] = bareUs;
  state.counters["manager/bare"] = managerUs / bareUs;
  state.counters["client/bare"] = clientUs / bareUs;
}
BENCHMARK(BM_SideBySide)->Arg(16)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The console line printed for each successful answer (masked JSON, one log line), as the
// printing thread writes it: work kept off the main thread.
void BM_PrintAnswer(benchmark::State& state) {
  base::driving::useFreshHome();
  base::setConsoleLogging(false);
  std::optional<std::string> body = base::readFile(kAnswerFixture);
  std::optional<base::Value> answer = body ? base::parseJson(*body) : std::nullopt;
  if (!answer) return state.SkipWithError("no fixture");
  for (auto _ : state) {
    base::logLine(base::LogLevel::kDebug, AIFAnswerConsoleText(kMethod, &*answer, body->size()));
  }
}
BENCHMARK(BM_PrintAnswer)->Unit(benchmark::kMicrosecond);

// Parsing one server answer, as every response does on the main loop.
void BM_ParseAnswer(benchmark::State& state) {
  std::optional<std::string> body = base::readFile(kAnswerFixture);
  if (!body) return state.SkipWithError("no fixture");
  for (auto _ : state) {
    benchmark::DoNotOptimize(base::parseJson(*body));
  }
}
BENCHMARK(BM_ParseAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
