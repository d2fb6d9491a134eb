/*
 * Each generator looks up its service through the shared factory and builds a net::HttpRequest by
 * its own rule for address, query, headers and body. It then passes the request to finish(), which
 * attaches the caller's parameters and calls the no-op debug hook. A missing service does not stop
 * generation: the base address, version and keys fall back to empty text. Common parameters are
 * merged in only on the GET and RESTful GET roads. The signature and auth-token headers are added
 * only on the two RESTful roads.
 */
#include "tvl_ios/network/request/AIFRequestGenerator.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/user_defaults.h"
#include "platform/base/value_readers.h"
#include "platform/net/form_encoding.h"
#include "tvl_ios/network/request/AIFCommonParamsGenerator.h"
#include "tvl_ios/network/request/AIFLogger.h"
#include "tvl_ios/network/request/AIFNetworkingMethods.h"
#include "tvl_ios/network/request/AIFService.h"
#include "tvl_ios/network/request/AIFServiceFactory.h"
#include "tvl_ios/network/request/AIFSignatureGenerator.h"

namespace {

std::shared_ptr<AIFService> serviceOf(const std::string& identifier) {
  return AIFServiceFactory::sharedInstance().serviceWithIdentifier(identifier);
}

// "<apiBaseUrl><apiVersion>/<methodName>"; the method name alone without a service.
std::string versionedURL(const AIFService* service, const std::string& methodName) {
  if (!service) return methodName;
  return base::format("%@%@/%@", service->apiBaseUrl(), service->apiVersion(), methodName);
}

std::string withQuery(std::string url, const base::Value& params) {
  // An empty query leaves the URL unchanged. When the URL already holds "?", the query is joined
  // with "&" instead of a second "?".
  std::string query = net::formEncode(params);
  if (query.empty()) return url;
  return url + (url.find('?') == std::string::npos ? "?" : "&") + query;
}

base::Value merged(const base::Value& a, const base::Value& b) {
  // Keys of b override keys of a. A non-object a starts from an empty object, and a non-object b
  // is ignored.
  base::Value out = a.is_object() ? a : base::Value::object();
  if (b.is_object()) out.update(b);
  return out;
}

AIFURLRequest finish(net::HttpRequest http, const base::Value& params, const std::string& apiName,
                     const std::shared_ptr<AIFService>& service, const std::string& httpMethod) {
  AIFURLRequest request(std::move(http));
  // requestParams() reports the caller's parameters, not the merged set with api_key or the common
  // parameters.
  request.setRequestParams(params);
  AIFLogger::logDebugInfoWithRequest(request, apiName, service, params, httpMethod);
  return request;
}

}  // namespace

AIFRequestGenerator& AIFRequestGenerator::sharedInstance() {
  static AIFRequestGenerator* generator = new AIFRequestGenerator;
  return *generator;
}

AIFURLRequest AIFRequestGenerator::generatePOSTRequestWithServiceIdentifier(
    const std::string& serviceIdentifier, const base::Value& requestParams,
    const std::string& methodName) {
  std::shared_ptr<AIFService> service = serviceOf(serviceIdentifier);
  // Base and method name are joined with no separator. AIFServiceTvl's base ends with "&", so the
  // method name follows its last query field directly. Without a service the URL is the method
  // name alone.
  std::string url = (service ? service->apiBaseUrl() : std::string()) + methodName;
  net::HttpRequest http =
      net::formPostRequest(std::move(url), net::formFields(requestParams), kTimeoutSeconds);
  return finish(std::move(http), requestParams, methodName, service, "POST");
}

AIFURLRequest AIFRequestGenerator::generateGETRequestWithServiceIdentifier(
    const std::string& serviceIdentifier, const base::Value& requestParams,
    const std::string& methodName) {
  std::shared_ptr<AIFService> service = serviceOf(serviceIdentifier);
  // Common parameters override the caller's here.
  base::Value sent = merged(requestParams, AIFCommonParamsGenerator::commonParamsDictionary());
  // Set after the merge, so it overrides any api_key from the caller or the common parameters. It
  // is empty text without a service.
  sent["api_key"] = service ? service->publicKey() : std::string();
  net::HttpRequest http;
  http.method = "GET";
  http.url = withQuery(versionedURL(service.get(), methodName), sent);
  http.timeoutSeconds = kTimeoutSeconds;
  return finish(std::move(http), requestParams, methodName, service, "GET");
}

AIFURLRequest AIFRequestGenerator::generateRestfulGETRequestWithServiceIdentifier(
    const std::string& serviceIdentifier, const base::Value& requestParams,
    const std::string& methodName) {
  std::shared_ptr<AIFService> service = serviceOf(serviceIdentifier);
  // The order is reversed from the GET road: here the caller's parameters override the common
  // ones.
  base::Value all = merged(AIFCommonParamsGenerator::commonParamsDictionary(), requestParams);
  std::string signature = AIFSignatureGenerator::signRestfulGetWithAllParams(
      all, methodName, service ? service->apiVersion() : "", service ? service->privateKey() : "");
  net::HttpRequest http;
  http.method = "GET";
  http.url = withQuery(versionedURL(service.get(), methodName), all);
  http.timeoutSeconds = kTimeoutSeconds;
  http.headers = commRESTHeadersWithService(service.get(), signature);
  return finish(std::move(http), requestParams, methodName, service, "RESTful GET");
}

AIFURLRequest AIFRequestGenerator::generateRestfulPOSTRequestWithServiceIdentifier(
    const std::string& serviceIdentifier, const base::Value& requestParams,
    const std::string& methodName) {
  std::shared_ptr<AIFService> service = serviceOf(serviceIdentifier);
  // The signer gets the caller's and the common parameters separately, but only requestParams goes
  // into the body.
  std::string signature = AIFSignatureGenerator::signRestfulPOSTWithApiParams(
      requestParams, AIFCommonParamsGenerator::commonParamsDictionary(), methodName,
      service ? service->apiVersion() : "", service ? service->privateKey() : "");
  net::HttpRequest http;
  http.method = "POST";
  http.url = versionedURL(service.get(), methodName);
  http.timeoutSeconds = kTimeoutSeconds;
  http.headers = commRESTHeadersWithService(service.get(), signature);
  // The body is two-space-indented JSON, matching the JSON Content-Type set in the RESTful
  // headers.
  http.body = AIF_jsonString(requestParams);
  return finish(std::move(http), requestParams, methodName, service, "RESTful POST");
}

AIFURLRequest AIFRequestGenerator::generateGoolgeMapAPIRequestWithParams(
    const base::Value& params, const std::string& serviceIdentifier) {
  std::shared_ptr<AIFService> service = serviceOf(serviceIdentifier);
  net::HttpRequest http;
  http.method = "GET";
  // The query is the sorted, escaped pair string with empty values dropped, and with no api_key or
  // common parameters. With the directions service the URL is the setting's address followed by
  // "directions/json?" and the pairs.
  http.url = base::format("%@%@?%@", service ? service->apiBaseUrl() : "",
                          service ? service->apiVersion() : "",
                          AIF_urlParamsStringSignature(params, false));
  http.timeoutSeconds = kTimeoutSeconds;
  http.setHeader("Accept-Language", "zh-CN,zh;q=0.8,en;q=0.6");
  return finish(std::move(http), params, "Google Map API", service, "GET");
}

net::HeaderList AIFRequestGenerator::commRESTHeadersWithService(const AIFService* service,
                                                                const std::string& signature) {
  net::HeaderList headers = {{"sig", signature},
                             {"key", service ? service->publicKey() : ""},
                             {"Accept", "application/json"},
                             {"Content-Type", "application/json"}};
  // AuthToken is added only when this stored user-defaults entry has an auth_token member, and its
  // value is read as text. The other four headers are always present, with "key" empty without a
  // service.
  base::Value stored = base::UserDefaults::standard().objectForKey("______");
  if (base::hasMember(stored, "auth_token")) {
    headers.emplace_back("AuthToken", base::stringValue(stored, "auth_token"));
  }
  return headers;
}
