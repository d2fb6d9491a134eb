/*
 * Keeps API answers in two levels: a memory cache of timed AIFCachedObject entries and the
 * persistent TVLStorage. Keys are built from the service, the method and the parameter signature.
 * Reads try memory first and fall back to storage only when the key is absent. Saves and deletes
 * touch both levels, while clean empties memory alone.
 */
#include "tvl_ios/network/stores/AIFCache.h"

#include "platform/base/main_thread.h"
#include "platform/base/process_wide.h"
#include "tvl_ios/network/request/AIFNetworkingMethods.h"
#include "tvl_ios/network/stores/TVLStorage.h"

AIFCache& AIFCache::sharedInstance() {
  // A new process starts with an empty memory level.
  static AIFCache& cache =
      base::processWide(new AIFCache, [](AIFCache& c) { c.cache_.removeAllObjects(); });
  return cache;
}

AIFCache::AIFCache() = default;

std::optional<std::string> AIFCache::fetchCachedDataWithServiceIdentifier(
    const std::string& serviceIdentifier, const std::string& methodName,
    const base::Value& requestParams) {
  return fetchCachedDataWithKey(
      keyWithServiceIdentifier(serviceIdentifier, methodName, requestParams));
}

void AIFCache::saveCacheWithData(const std::string& data, const std::string& serviceIdentifier,
                                 const std::string& methodName, const base::Value& requestParams) {
  saveCacheWithData(data, keyWithServiceIdentifier(serviceIdentifier, methodName, requestParams));
}

void AIFCache::deleteCacheWithServiceIdentifier(const std::string& serviceIdentifier,
                                                const std::string& methodName,
                                                const base::Value& requestParams) {
  deleteCacheWithKey(keyWithServiceIdentifier(serviceIdentifier, methodName, requestParams));
}

std::optional<std::string> AIFCache::fetchCachedDataWithKey(const std::string& key) {
  TVL_ASSERT_MAIN_THREAD();
  // Any memory entry, fresh or not, decides the answer.
  if (std::shared_ptr<AIFCachedObject> entry = cache_.objectForKey(key)) {
    // Stale in memory means stale: the persistent level is not asked.
    if (entry->isOutdated() || entry->isEmpty()) return std::nullopt;
    return entry->content();
  }
  // An empty save answers nothing from the store either, as it does from memory.
  std::optional<std::string> stored = TVLStorage::cacheForURL(key);
  if (stored && stored->empty()) return std::nullopt;
  return stored;
}

void AIFCache::saveCacheWithData(const std::string& data, const std::string& key) {
  TVL_ASSERT_MAIN_THREAD();
  std::shared_ptr<AIFCachedObject> entry = cache_.objectForKey(key);
  // An existing entry is reused; updating it restamps its time, so saving again restarts the 300
  // s.
  if (!entry) entry = std::make_shared<AIFCachedObject>();
  entry->updateContent(data);
  cache_.setObject(entry, key);
  // Also written to storage, so after eviction the key is still answered from there.
  TVLStorage::setCache(data, key);
}

void AIFCache::deleteCacheWithKey(const std::string& key) {
  TVL_ASSERT_MAIN_THREAD();
  // Removed from both levels, so neither answers the key afterwards.
  cache_.removeObjectForKey(key);
  TVLStorage::removeObjectForKey(key);
}

void AIFCache::clean() {
  cache_.removeAllObjects();
}

std::string AIFCache::keyWithServiceIdentifier(const std::string& serviceIdentifier,
                                               const std::string& methodName,
                                               const base::Value& requestParams) const {
  return serviceIdentifier + methodName + AIF_urlParamsStringSignature(requestParams, false);
}
