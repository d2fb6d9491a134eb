// The request layer's action logger: three debug hooks that the request generator, the request
// proxy and the cached-answer road call for every request, answer and cached answer (they do
// nothing: answers are printed by the roads themselves, with secrets masked), and an action log
// sent to the server. Thread-safe.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/net/http_error.h"
#include "platform/net/http_request.h"
#include "tvl_ios/network/request/AIFLoggerConfiguration.h"

class AIFService;
class AIFURLRequest;
class AIFURLResponse;

class AIFLogger {
 public:
  static void logDebugInfoWithRequest(const AIFURLRequest& request, const std::string& apiName,
                                      const std::shared_ptr<AIFService>& service,
                                      const base::Value& requestParams,
                                      const std::string& httpMethod) {}
  static void logDebugInfoWithResponse(const net::HttpResponse& response,
                                       const std::string& responseString,
                                       const AIFURLRequest& request,
                                       const std::optional<net::Error>& error) {}
  static void logDebugInfoWithCachedResponse(const AIFURLResponse& response,
                                             const std::string& methodName,
                                             const std::shared_ptr<AIFService>& service) {}

  // The shared logger; its configuration is made from the context's application type.
  static AIFLogger& sharedInstance();

  AIFLogger(const AIFLogger&) = delete;
  AIFLogger& operator=(const AIFLogger&) = delete;

  AIFLoggerConfiguration configParams() const;
  void setConfigParams(AIFLoggerConfiguration configParams);

  // Sends {"act": actionCode, params...} as a one-element JSON array under the configuration's
  // action key, with no callbacks.
  void logWithActionCode(const std::string& actionCode, const base::Value& params);

 private:
  AIFLogger();

  mutable std::mutex mu_;
  AIFLoggerConfiguration configParams_;
};
