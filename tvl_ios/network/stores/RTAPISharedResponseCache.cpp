// The response cache managers share: the application's two-level cache.
#include "tvl_ios/network/request/RTAPIResponseCache.h"
#include "tvl_ios/network/stores/AIFCache.h"

RTAPIResponseCache& RTAPISharedResponseCache() {
  return AIFCache::sharedInstance();
}
