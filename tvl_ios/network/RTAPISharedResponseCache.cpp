// The response cache managers share: the application's two-level cache.
#include "tvl_ios/network/AIFCache.h"
#include "tvl_ios/network/RTAPIResponseCache.h"

RTAPIResponseCache& RTAPISharedResponseCache() {
  return AIFCache::sharedInstance();
}
