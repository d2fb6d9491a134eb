// The response cache of the API managers: answer bytes keyed by service identifier, method name
// and sorted parameter string, on two levels that behave unlike a usual cache, on purpose:
//   - the memory level (at most 1000 entries) answers an entry for 300 seconds after it was
//     saved; an outdated entry answers nothing, without asking the persistent level;
//   - a key absent from memory (never saved in this process, or evicted) is answered by the
//     per-user persistent store, TVLStorage, whatever its age, and is not put into memory.
// Saves write through to both levels.
//
// One shared instance. REQUIRES: used on the main thread (the memory level itself is
// thread-safe).
#pragma once

#include <optional>
#include <string>

#include "platform/base/memory_cache.h"
#include "platform/base/value.h"
#include "tvl_ios/network/request/RTAPIResponseCache.h"
#include "tvl_ios/network/stores/AIFCachedObject.h"

class AIFCache : public RTAPIResponseCache {
 public:
  static constexpr size_t kCacheCountLimit = 1000;

  static AIFCache& sharedInstance();

  AIFCache(const AIFCache&) = delete;
  AIFCache& operator=(const AIFCache&) = delete;

  std::optional<std::string> fetchCachedDataWithServiceIdentifier(
      const std::string& serviceIdentifier, const std::string& methodName,
      const base::Value& requestParams) override;
  void saveCacheWithData(const std::string& data, const std::string& serviceIdentifier,
                         const std::string& methodName, const base::Value& requestParams) override;
  void deleteCacheWithServiceIdentifier(const std::string& serviceIdentifier,
                                        const std::string& methodName,
                                        const base::Value& requestParams);

  // The two-level operations on one key.
  std::optional<std::string> fetchCachedDataWithKey(const std::string& key);
  void saveCacheWithData(const std::string& data, const std::string& key);
  void deleteCacheWithKey(const std::string& key);

  // Empties the memory level only.
  void clean();

  // The service identifier, the method name and the sorted parameter string, run together:
  // "kAIFServiceTvl" "interface=Event&api=ActivityList" "pn=1&ps=20&userID=12".
  std::string keyWithServiceIdentifier(const std::string& serviceIdentifier,
                                       const std::string& methodName,
                                       const base::Value& requestParams) const;

  // The memory level (the platform may empty it at any time).
  base::MemoryCache<std::string, AIFCachedObject>& cache() { return cache_; }

 private:
  AIFCache();

  base::MemoryCache<std::string, AIFCachedObject> cache_{kCacheCountLimit};
};
