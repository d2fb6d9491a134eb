// The response cache managers share. Until the application's cache is linked in here, nothing
// is ever found and saves are dropped, so caching managers always go to the network.
#include "tvl_ios/network/RTAPIResponseCache.h"

namespace {

class NoResponseCache : public RTAPIResponseCache {
 public:
  std::optional<std::string> fetchCachedDataWithServiceIdentifier(const std::string&,
                                                                  const std::string&,
                                                                  const base::Value&) override {
    return std::nullopt;
  }
  void saveCacheWithData(const std::string&, const std::string&, const std::string&,
                         const base::Value&) override {}
};

}  // namespace

RTAPIResponseCache& RTAPISharedResponseCache() {
  static NoResponseCache cache;
  return cache;
}
