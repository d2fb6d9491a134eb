// A response-cache hit from memory and from the per-user LevelDB store, beside a bare LevelDB
// Get of the same 20 KB value in the same database.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <leveldb/db.h>
#include <nlohmann/json.hpp>

#include "platform/base/app_directories.h"
#include "platform/base/run_loop.h"
#include "platform/driving/base/relaunch.h"
#include "tvl_ios/network/stores/AIFCache.h"
#include "tvl_ios/network/stores/TVLStorage.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

constexpr const char* kService = "kAIFServiceTvl";
constexpr const char* kMethod = "interface=Invite&api=InvitationList";

const base::Value& params() {
  static const base::Value p{{"userID", "100042"}, {"pn", 1}, {"ps", 20}, {"cityID", "010"}};
  return p;
}

// A list answer of about 20 KB: JSON rows with varied text, as the server sends them.
const std::string& answer() {
  static const std::string body = [] {
    std::mt19937 random(7);
    std::string text = R"({"code":200,"msg":"","data":{"list":[)";
    for (int row = 0; text.size() < 20 * 1024 - 200; ++row) {
      if (row) text += ',';
      text += R"({"inviteID":")" + std::to_string(random()) + R"(","userName":"用户)" +
              std::to_string(random() % 100000) + R"(","content":")";
      for (int i = 0; i < 40; ++i) text += static_cast<char>('a' + random() % 26);
      text += R"(","inviteTime":"2024-05-01 18:30"})";
    }
    text += "]}}";
    text.resize(20 * 1024, ' ');
    return text;
  }();
  return body;
}

// A fresh home, signed in, with the answer saved under the request's key.
std::string prepare() {
  static bool done = false;
  if (!done) {
    base::RunLoop::main().bindToCurrentThread();
    base::driving::useFreshHome();
    TVLUserPassport::storageUserInfo(base::Value{{"userID", "100042"}});
    TVLStorage::setupURLCache();
    AIFCache::sharedInstance().saveCacheWithData(answer(), kService, kMethod, params());
    // Reopening moves the value from LevelDB's log into a table, where a later process finds it.
    TVLStorage::close();
    TVLStorage::setupURLCache();
    done = true;
  }
  return AIFCache::sharedInstance().keyWithServiceIdentifier(kService, kMethod, params());
}

void BM_CacheHitFromMemory(benchmark::State& state) {
  std::string key = prepare();
  AIFCache& cache = AIFCache::sharedInstance();
  cache.cache().setObject(std::make_shared<AIFCachedObject>(answer()), key);
  for (auto _ : state) {
    std::optional<std::string> data =
        cache.fetchCachedDataWithServiceIdentifier(kService, kMethod, params());
    if (!data) state.SkipWithError("no hit");
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_CacheHitFromMemory);

void BM_CacheHitFromLevelDB(benchmark::State& state) {
  prepare();
  AIFCache& cache = AIFCache::sharedInstance();
  cache.clean();  // as in a new process: memory misses, the store answers
  for (auto _ : state) {
    std::optional<std::string> data =
        cache.fetchCachedDataWithServiceIdentifier(kService, kMethod, params());
    if (!data) state.SkipWithError("no hit");
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_CacheHitFromLevelDB);

// The same without building the key from the parameters.
void BM_CacheHitFromLevelDBByKey(benchmark::State& state) {
  std::string key = prepare();
  AIFCache& cache = AIFCache::sharedInstance();
  cache.clean();
  for (auto _ : state) {
    std::optional<std::string> data = cache.fetchCachedDataWithKey(key);
    if (!data) state.SkipWithError("no hit");
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_CacheHitFromLevelDBByKey);

void BM_BareLevelDBGet(benchmark::State& state) {
  std::string key = prepare();
  // The same database, opened directly while the store has it closed.
  TVLStorage::close();
  std::string path = (std::filesystem::path(base::AppDirectories::caches()) /
                      TVLStorage::databaseNameForUserID("100042"))
                         .string();
  leveldb::Options options;
  options.create_if_missing = true;
  leveldb::DB* raw = nullptr;
  if (!leveldb::DB::Open(options, path, &raw).ok()) {
    state.SkipWithError("cannot open the database");
    return;
  }
  std::unique_ptr<leveldb::DB> db(raw);
  for (auto _ : state) {
    std::string value;
    if (!db->Get(leveldb::ReadOptions(), key, &value).ok()) state.SkipWithError("no value");
    benchmark::DoNotOptimize(value);
  }
  db.reset();
  TVLStorage::setupURLCache();
}
BENCHMARK(BM_BareLevelDBGet);

}  // namespace

BENCHMARK_MAIN();
