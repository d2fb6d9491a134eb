// What an API manager needs of the response cache: answer bytes saved and found by service
// identifier, method name and request parameters. The application's cache (AIFCache) keys them
// by the service identifier, the method name and AIF_urlParamsStringSignature(params, false),
// concatenated. Managers use RTAPISharedResponseCache() unless given another one
// (RTAPIBaseManager::setCache, for tests).
//
// Implementations are called on the main thread.
#pragma once

#include <optional>
#include <string>

#include "platform/base/value.h"

class RTAPIResponseCache {
 public:
  virtual ~RTAPIResponseCache() = default;

  // The saved answer bytes, or nullopt when there is none (or none fresh enough).
  virtual std::optional<std::string> fetchCachedDataWithServiceIdentifier(
      const std::string& serviceIdentifier, const std::string& methodName,
      const base::Value& requestParams) = 0;

  virtual void saveCacheWithData(const std::string& data, const std::string& serviceIdentifier,
                                 const std::string& methodName,
                                 const base::Value& requestParams) = 0;
};

// The process-wide response cache (defined in RTAPISharedResponseCache.cpp, the one place that
// names the application's cache).
RTAPIResponseCache& RTAPISharedResponseCache();
