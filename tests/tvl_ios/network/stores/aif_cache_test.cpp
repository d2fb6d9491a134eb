/*
 * Exercises AIFCache, the shared response cache, against a manual clock. A key joins the service
 * identifier, the method and the parameters sorted by name, drops empty values and ignores whether
 * numbers arrive as strings. A save writes both the in-memory cache and the user's TVLStorage
 * store. A fetch answers from memory while an entry is at most 300 seconds old and answers nothing
 * once that entry is older; it falls back to the store only when memory holds no entry, as after a
 * relaunch, an eviction or a clean. AIFCachedObject carries the content and the time it last
 * changed.
 */
#include "tvl_ios/network/stores/AIFCache.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/driving/base/relaunch.h"
#include "tvl_ios/network/request/RTAPIResponseCache.h"
#include "tvl_ios/network/stores/TVLStorage.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;

constexpr const char* kService = "kAIFServiceTvl";
constexpr const char* kMethod = "interface=Event&api=ActivityList";

class AIFCacheTest : public ::testing::Test {
 protected:
  // Each test gets a manual clock, so an entry ages only by what advance() adds.
  void SetUp() override { clock_ = base::testing::installManualClock(); }

  Value page(int pn) const { return Value{{"userID", "12"}, {"pn", pn}, {"ps", 20}}; }
  std::optional<std::string> fetch(const Value& params) {
    return cache_.fetchCachedDataWithServiceIdentifier(kService, kMethod, params);
  }
  void save(const std::string& data, const Value& params) {
    cache_.saveCacheWithData(data, kService, kMethod, params);
  }
  std::string key(const Value& params) const {
    return cache_.keyWithServiceIdentifier(kService, kMethod, params);
  }

  AIFCache& cache_ = AIFCache::sharedInstance();
  std::shared_ptr<base::ManualClock> clock_;
};

TEST_F(AIFCacheTest, KeysRunServiceMethodAndSortedParametersTogether) {
  // Example: pn=1, ps=20, userID=12 sort to pn, ps, userID and are appended after service and
  // method with no separator between the three parts.
  EXPECT_EQ(key(Value{{"userID", 12}, {"pn", 1}, {"ps", 20}}),
            "kAIFServiceTvlinterface=Event&api=ActivityListpn=1&ps=20&userID=12");
  EXPECT_EQ(key(Value{{"ps", "20"}, {"userID", "12"}, {"pn", "1"}}), key(page(1)));
  // An empty value such as city="" leaves no trace in the key.
  EXPECT_EQ(key(Value{{"ps", 20}, {"userID", "12"}, {"pn", 1}, {"city", ""}}), key(page(1)));
  EXPECT_NE(key(page(1)), key(page(2)));
  // The request layer's RTAPISharedResponseCache is this same object.
  EXPECT_EQ(&RTAPISharedResponseCache(), static_cast<RTAPIResponseCache*>(&cache_));
}

TEST_F(AIFCacheTest, MemoryAnswersForFiveMinutesOnly) {
  save("page one", page(1));
  clock_->advance(300);
  EXPECT_EQ(fetch(page(1)), "page one");  // exactly 300 seconds is still fresh
  clock_->advance(1);
  // Outdated in memory answers nothing, although the persistent store holds the answer.
  EXPECT_EQ(fetch(page(1)), std::nullopt);
  EXPECT_EQ(TVLStorage::cacheForURL(key(page(1))), "page one");

  save("page one again", page(1));
  EXPECT_EQ(fetch(page(1)), "page one again");
  EXPECT_EQ(fetch(page(2)), std::nullopt);
}

TEST_F(AIFCacheTest, ANewProcessIsAnsweredByTheStoreWhateverTheAge) {
  save("page one", page(1));
  base::driving::simulateRelaunch();
  clock_->advance(24 * 3600);
  EXPECT_EQ(fetch(page(1)), "page one");
  clock_->advance(3600);
  EXPECT_EQ(fetch(page(1)), "page one");
  // Answers from the store are not promoted into memory.
  EXPECT_EQ(cache_.cache().count(), 0u);

  save("fresh", page(1));
  clock_->advance(301);
  // A new save puts a memory entry back, and the 300-second limit applies again.
  EXPECT_EQ(fetch(page(1)), std::nullopt);
}

TEST_F(AIFCacheTest, AnEmptySaveAnswersNothingFromMemoryOrTheStore) {
  save("page one", page(1));
  // An empty save replaces the content in both places, and empty content answers as nothing.
  save("", page(1));
  EXPECT_EQ(fetch(page(1)), std::nullopt);
  base::driving::simulateRelaunch();
  EXPECT_EQ(fetch(page(1)), std::nullopt);
}

TEST_F(AIFCacheTest, AnEvictedEntryBehavesAsNeverSaved) {
  save("page one", page(1));
  clock_->advance(301);
  // kCacheCountLimit saves under other keys push the outdated page-one entry out of memory.
  for (size_t i = 0; i < AIFCache::kCacheCountLimit; ++i) {
    cache_.saveCacheWithData("x", "other" + std::to_string(i));
  }
  EXPECT_EQ(cache_.cache().count(), AIFCache::kCacheCountLimit);
  EXPECT_EQ(fetch(page(1)), "page one");  // gone from memory, so the store answers
}

TEST_F(AIFCacheTest, ClearingTheStoreLeavesFreshMemoryEntries) {
  save("page one", page(1));
  save("page two", page(2));
  // Only the store is cleared, so fresh memory still answers; clean() then empties memory and
  // nothing is left.
  TVLStorage::removeAllObjects();
  EXPECT_EQ(fetch(page(1)), "page one");
  cache_.clean();
  EXPECT_EQ(fetch(page(1)), std::nullopt);

  save("page two", page(2));
  // Deleting removes the entry from memory and from the store.
  cache_.deleteCacheWithServiceIdentifier(kService, kMethod, page(2));
  EXPECT_EQ(fetch(page(2)), std::nullopt);
}

TEST_F(AIFCacheTest, AnotherUsersAnswersGoToTheirOwnStore) {
  TVLUserPassport::storageUserInfo(Value{{"userID", "A"}});
  TVLStorage::setupURLCache();
  cache_.saveCacheWithData("A's answer", "shared key");
  TVLUserPassport::logout();

  TVLUserPassport::storageUserInfo(Value{{"userID", "B"}});
  TVLStorage::setupURLCache();
  cache_.saveCacheWithData("B's answer", "shared key");
  base::driving::simulateRelaunch();
  // After the relaunch, reads go to the signed-in user's store, so switching the user switches
  // which answer a shared key gets.
  EXPECT_EQ(cache_.fetchCachedDataWithKey("shared key"), "B's answer");
  TVLUserPassport::storageUserInfo(Value{{"userID", "A"}});
  EXPECT_EQ(cache_.fetchCachedDataWithKey("shared key"), "A's answer");
}

TEST(AIFCachedObjectTest, StampsEveryContentChange) {
  auto clock = base::testing::installManualClock(1000);
  AIFCachedObject empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(AIFCachedObject(std::string()).isEmpty());
  AIFCachedObject object(std::string("bytes"));
  EXPECT_FALSE(object.isEmpty());
  // The object is stamped with the clock's time when it is created, here 1000.
  EXPECT_EQ(object.lastUpdateTime(), 1000);
  clock->advance(400);
  // 400 seconds is past the 300-second limit.
  EXPECT_TRUE(object.isOutdated());
  // Any update, even to no content, restamps to 1400 and makes the object fresh, but leaves it
  // empty.
  object.updateContent(std::nullopt);
  EXPECT_EQ(object.lastUpdateTime(), 1400);
  EXPECT_FALSE(object.isOutdated());
  EXPECT_TRUE(object.isEmpty());
}

}  // namespace
