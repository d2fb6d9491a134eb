/*
 * Tests MemoryCache, a count-limited cache that evicts the least recently used key when an insert
 * exceeds its limit.
 */
#include "platform/base/memory_cache.h"

#include <string>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(MemoryCacheTest, EvictsTheLeastRecentlyUsedPastTheLimit) {
  MemoryCache<std::string, int> cache(3);
  for (int i = 0; i < 3; ++i) cache.setObject(std::make_shared<int>(i), std::to_string(i));
  ASSERT_NE(cache.objectForKey("0"), nullptr);  // "1" is now the least recently used
  cache.setObject(std::make_shared<int>(3), "3");
  EXPECT_EQ(cache.count(), 3u);
  // Only one key goes, so the count stays at the limit of 3.
  EXPECT_EQ(cache.objectForKey("1"), nullptr);
  EXPECT_EQ(*cache.objectForKey("0"), 0);

  cache.setObject(std::make_shared<int>(30), "3");  // replacing is no insertion
  EXPECT_EQ(cache.count(), 3u);
  EXPECT_EQ(*cache.objectForKey("3"), 30);

  cache.removeObjectForKey("3");
  EXPECT_EQ(cache.objectForKey("3"), nullptr);
  cache.removeAllObjects();
  EXPECT_EQ(cache.count(), 0u);
}

}  // namespace
}  // namespace base
