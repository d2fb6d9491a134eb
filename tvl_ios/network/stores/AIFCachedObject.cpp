/*
 * Each content change is stamped with base::now(), and the entry's age is measured against 300
 * seconds.
 */
#include "tvl_ios/network/stores/AIFCachedObject.h"

#include "platform/base/clock.h"

AIFCachedObject::AIFCachedObject(std::optional<std::string> content) {
  setContent(std::move(content));
}

void AIFCachedObject::setContent(std::optional<std::string> content) {
  content_ = std::move(content);
  lastUpdateTime_ = base::now();
}

bool AIFCachedObject::isOutdated() const {
  return base::now() - lastUpdateTime_ > kCacheOutdateTimeSeconds;
}
