// The manager's cached road on the real response cache: memory for 300 seconds, then the
// user's LevelDB store, which also answers after a relaunch.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/driving/base/relaunch.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/network/stores/TVLStorage.h"

namespace reqtest {
namespace {

constexpr const char* kCachedRoadDetail = "interface=User&api=PersonDetail";

class CachedRoadTest : public RequestLayerTest {
 protected:
  void SetUp() override {
    RequestLayerTest::SetUp();
    clock = base::testing::installManualClock();
    TVLStorage::setupURLCache();
  }
  void TearDown() override { TVLStorage::close(); }

  // Loads once with a fresh screen and manager; true when the answer came from the cache.
  bool loadFromCache() {
    auto screen = std::make_shared<Screen>(journal);
    auto manager = DetailManager::create(journal);
    manager->caching = true;
    manager->setDelegate(screen);
    manager->setParamSource(screen);
    manager->setInterceptor(screen);
    screen->params = {{"userID", "12"}};
    manager->loadData();
    EXPECT_TRUE(pumpUntil([&] { return screen->successes + screen->failures > 0; }));
    return screen->lastResponse && screen->lastResponse->isCache();
  }
};

TEST_F(CachedRoadTest, MemoryIsFreshFor300SecondsThenTheStoreAnswersAfterARelaunch) {
  EXPECT_FALSE(loadFromCache());
  EXPECT_TRUE(loadFromCache());
  clock->advance(300);
  EXPECT_TRUE(loadFromCache());
  clock->advance(1);
  // An outdated memory entry answers nothing, although the store holds the answer.
  EXPECT_FALSE(loadFromCache());
  EXPECT_EQ(server->requestCount(kCachedRoadDetail), 2u);

  TVLStorage::close();
  base::driving::simulateRelaunch();
  server->applyToSettings();
  TVLStorage::setupURLCache();
  EXPECT_TRUE(loadFromCache());
  EXPECT_EQ(server->requestCount(kCachedRoadDetail), 2u);
}

}  // namespace
}  // namespace reqtest
