// Builds the requests the request proxy sends. The road every endpoint takes is the form POST:
// the service's base address followed directly by the method name, the parameters as a form
// body, a 20-second time-out, and no header or parameter of the request layer's own. The GET,
// RESTful and map-directions roads exist for other services; no endpoint reaches them.
// Every request carries the parameters it was built from (AIFURLRequest::requestParams).
// Thread-safe.
#pragma once

#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/net/http_request.h"
#include "tvl_ios/network/request/AIFURLRequest.h"

class AIFService;

class AIFRequestGenerator {
 public:
  static constexpr double kTimeoutSeconds = 20.0;

  static AIFRequestGenerator& sharedInstance();

  AIFRequestGenerator(const AIFRequestGenerator&) = delete;
  AIFRequestGenerator& operator=(const AIFRequestGenerator&) = delete;

  // POST <apiBaseUrl><methodName> with `requestParams` form-encoded in the body. An identifier
  // without a service gives a request to `methodName` alone, which fails as a bad URL.
  AIFURLRequest generatePOSTRequestWithServiceIdentifier(const std::string& serviceIdentifier,
                                                         const base::Value& requestParams,
                                                         const std::string& methodName);
  // GET <apiBaseUrl><apiVersion>/<methodName>, the parameters with "api_key" in the query.
  AIFURLRequest generateGETRequestWithServiceIdentifier(const std::string& serviceIdentifier,
                                                        const base::Value& requestParams,
                                                        const std::string& methodName);
  // GET of the same address with the RESTful headers, the parameters in the query.
  AIFURLRequest generateRestfulGETRequestWithServiceIdentifier(const std::string& serviceIdentifier,
                                                               const base::Value& requestParams,
                                                               const std::string& methodName);
  // POST of the same address with the RESTful headers and the parameters as JSON.
  AIFURLRequest generateRestfulPOSTRequestWithServiceIdentifier(
      const std::string& serviceIdentifier, const base::Value& requestParams,
      const std::string& methodName);
  // GET <apiBaseUrl><apiVersion>?<parameter string>.
  AIFURLRequest generateGoolgeMapAPIRequestWithParams(const base::Value& params,
                                                      const std::string& serviceIdentifier);

  // "sig", "key", "Accept", "Content-Type", and "AuthToken" when the user defaults hold one.
  static net::HeaderList commRESTHeadersWithService(const AIFService* service,
                                                    const std::string& signature);

 private:
  AIFRequestGenerator() = default;
};
