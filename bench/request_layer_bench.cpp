// One API manager call end to end (loadData until managerCallAPIDidSuccess) against the local
// server stand-in, beside a bare libcurl request to the same endpoint over a kept-alive
// connection with TCP_NODELAY, and the same POST through the HTTP client alone, all asking for
// the same compression. The manager against the client is what the request layer adds; the
// client against bare libcurl is what driving libcurl from the main loop adds. The machine's
// noise moves all three alike, so compare them interleaved and take medians:
//   request_layer_bench --benchmark_filter='Manager|HttpClient|Bare'
//     --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value.h"
#include "platform/base/value_readers.h"
#include "platform/net/form_encoding.h"
#include "platform/net/http_client.h"
#include "tests/support/base/relaunch_testing.h"
#include "tvl_ios/network/AIFAnswerConsole.h"
#include "tvl_ios/network/RTAPIBaseManager.h"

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

void BM_ManagerCall(benchmark::State& state) {
  base::RunLoop::main().bindToCurrentThread();
  base::testing::useFreshHome();
  base::setConsoleLogging(false);
  auto server = startServer();
  if (!server) return state.SkipWithError("the server stand-in did not start");

  auto screen = std::make_shared<Screen>();
  auto manager = PersonDetailManager::create();
  manager->setDelegate(screen);
  manager->setParamSource(screen);
  for (auto _ : state) {
    long before = screen->successes + screen->failures;
    manager->loadData();
    base::RunLoop::main().runUntil([&] { return screen->successes + screen->failures > before; },
                                   5);
  }
  if (screen->failures > 0 || screen->successes != static_cast<long>(state.iterations())) {
    state.SkipWithError("a call did not succeed");
  }
}
BENCHMARK(BM_ManagerCall)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

// The HTTP client alone: the same POST through net::HttpClient, completion on the main loop.
void BM_HttpClientPost(benchmark::State& state) {
  base::RunLoop::main().bindToCurrentThread();
  base::testing::useFreshHome();
  auto server = startServer();
  if (!server) return state.SkipWithError("the server stand-in did not start");
  std::string url = server->baseURL() + "/interface?version=2.0&Ttype=ios&Tversion=" +
                    base::Settings::shared().string("bundle.short_version") + "&" + kMethod;
  net::FormFields fields{{"userID", "12"}, {"visitorID", "12"}};
  long done = 0;
  long failures = 0;
  std::string lastError;
  for (auto _ : state) {
    long before = done;
    net::HttpClient::shared().send(
        net::formPostRequest(url, fields, 20),
        [&](net::HttpOperation&, const std::string&) { ++done; },
        [&](net::HttpOperation&, const net::Error& error) {
          ++done;
          ++failures;
          lastError = std::to_string(error.code) + " " + error.message;
        });
    base::RunLoop::main().runUntil([&] { return done > before; }, 5);
  }
  if (failures > 0) state.SkipWithError(("a request failed: " + lastError).c_str());
}
BENCHMARK(BM_HttpClientPost)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

// The console line printed for each successful answer (masked JSON, one log line), as the
// printing thread writes it: work kept off the main thread.
void BM_PrintAnswer(benchmark::State& state) {
  base::testing::useFreshHome();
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

size_t collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void BM_BareCurlPost(benchmark::State& state) {
  base::RunLoop::main().bindToCurrentThread();
  base::testing::useFreshHome();
  auto server = startServer();
  if (!server) return state.SkipWithError("the server stand-in did not start");

  std::string url = server->baseURL() + "/interface?version=2.0&Ttype=ios&Tversion=" +
                    base::Settings::shared().string("bundle.short_version") + "&" + kMethod;
  std::string body = net::formEncode(net::FormFields{{"userID", "12"}, {"visitorID", "12"}});
  CURL* curl = curl_easy_init();
  curl_slist* headers =
      curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
  // The same compression asked as the client asks (the stand-in server compresses when asked).
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  std::string answer;
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
  long failures = 0;
  for (auto _ : state) {
    answer.clear();
    if (curl_easy_perform(curl) != CURLE_OK || answer.empty()) ++failures;
    benchmark::DoNotOptimize(answer.data());
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  if (failures > 0) state.SkipWithError("a request failed");
}
BENCHMARK(BM_BareCurlPost)->Unit(benchmark::kMicrosecond)->MinTime(0.3);

}  // namespace

BENCHMARK_MAIN();
