// The messaging relay with a big tribe, over HTTP against a relay with a store (as the devserver
// runs): one call adding 199 members, one adding the rest up to the tribe's size, one message to
// the tribe, and meanwhile another user's requests (a profile, over and over) with their slowest
// answer: what the tribe's calls keep others waiting. Counters are milliseconds of real time.
//   relay_tribe_bench --benchmark_filter=BM_BigTribe/500
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/base/value.h"
#include "platform/net/data_transfer.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class Relay {
 public:
  // `people` accounts m0 ... (made-up digests, no login) besides "owner" and "other" ("pw").
  explicit Relay(int people) {
    char pattern[] = "/tmp/relay-bench-XXXXXX";
    dir_ = mkdtemp(pattern) ? pattern : "/tmp";
    base::Value accounts = base::Value::array();
    for (const char* id : {"owner", "other"}) accounts.push_back({{"id", id}, {"password", "pw"}});
    for (int i = 0; i < people; ++i) {
      accounts.push_back(
          {{"id", "m" + std::to_string(i)}, {"salt", "s"}, {"digest", "d"}, {"name", "m"}});
    }
    base::writeFileAtomically(dir_ + "/seed.json", base::dumpJson({{"accounts", accounts}}));
    devserver::DevServer::Options options;
    options.keepAlive = true;
    options.messaging.openRegistration = false;
    options.messaging.pollHoldSeconds = 0;
    options.messaging.stateFile = dir_ + "/im-state.db";
    options.messaging.seedFile = dir_ + "/seed.json";
    server_ = std::make_unique<devserver::DevServer>(options);
    if (!server_->start()) std::abort();
    owner = login("owner");
    other = login("other");
  }
  ~Relay() {
    server_->stop();
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  base::Value call(const std::string& method, const std::string& path, const base::Value& body,
                   const std::string& token) {
    net::HttpRequest request;
    request.method = method;
    request.url = server_->baseURL() + "/im" + path;
    request.timeoutSeconds = 3600;
    if (method == "POST") request.body = base::dumpJson(body);
    if (!token.empty()) request.setHeader("X-IM-Token", token);
    auto answer = base::parseJson(net::fetch(request).body);
    return answer ? *answer : base::Value{{"code", -1}};
  }

  std::string owner;
  std::string other;

 private:
  std::string login(const std::string& id) {
    return call("POST", "/login", {{"id", id}, {"password", "pw"}}, "")["data"]["token"];
  }

  std::string dir_;
  std::unique_ptr<devserver::DevServer> server_;
};

base::Value members(int first, int end) {
  base::Value list = base::Value::array();
  for (int i = first; i < end; ++i) list.push_back({{"id", "m" + std::to_string(i)}});
  return list;
}

// Another user's requests while `work` runs; the slowest answer's milliseconds.
template <typename Work>
double othersSlowestWhile(Relay& relay, Work work) {
  std::atomic<bool> done = false;
  double slowest = 0;
  std::thread other([&] {
    while (!done) {
      auto start = Clock::now();
      relay.call("GET", "/profile?id=owner", nullptr, relay.other);
      slowest = std::max(slowest, millisecondsSince(start));
    }
  });
  work();
  done = true;
  other.join();
  return slowest;
}

void BM_BigTribe(benchmark::State& state) {
  int size = static_cast<int>(state.range(0));  // members with the owner
  Relay relay(size);
  double add199 = 0, addRest = 0, send = 0, othersSlowest = 0;
  int round = 0;
  for (auto _ : state) {
    std::string tribe =
        relay.call("POST", "/tribe/create", {{"name", "big"}}, relay.owner)["data"]["id"];
    auto timed = [&](const std::string& path, const base::Value& body) {
      auto start = Clock::now();
      if (relay.call("POST", path, body, relay.owner)["code"] != 0) std::abort();
      return millisecondsSince(start);
    };
    othersSlowest = std::max(
        othersSlowest, othersSlowestWhile(relay, [&] {
          add199 += timed("/tribe/add", {{"tribe", tribe}, {"members", members(0, 199)}});
          addRest += timed("/tribe/add", {{"tribe", tribe}, {"members", members(199, size - 1)}});
          base::Value message{{"id", std::to_string(++round)},
                              {"tribe", tribe},
                              {"body", {{"type", "text"}, {"text", "hi"}}}};
          send += timed("/send", message);
        }));
  }
  double n = static_cast<double>(state.iterations());
  state.counters["add199_ms"] = add199 / n;
  state.counters["addRest_ms"] = addRest / n;
  state.counters["send_ms"] = send / n;
  state.counters["othersSlowest_ms"] = othersSlowest;
}
BENCHMARK(BM_BigTribe)->Arg(500)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
