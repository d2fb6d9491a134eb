// One answer of the request layer, handed to API managers by the request proxy or rebuilt from
// the response cache: the raw body, its parsed JSON, the request and its parameters, the
// request id, the transfer status and whether it came from the cache. Built once, then read;
// shared between the roads of one answer as AIFURLResponsePtr.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/net/http_error.h"
#include "tvl_ios/network/request/AIFURLRequest.h"

// Outcome of the transfer (not of the server's "code").
enum AIFResponseStatus : unsigned {
  AIFResponseStatusOK = 0,
  AIFResponseStatusTimedOut = 1,
  AIFResponseStatusFailed = 2,
};

class AIFURLResponse;
using AIFURLResponsePtr = std::shared_ptr<const AIFURLResponse>;

class AIFURLResponse {
 public:
  // A completed transfer. `content` is the body parsed as JSON, none when it is not JSON;
  // `requestParams` are the request's.
  static std::shared_ptr<AIFURLResponse> initWithResponseString(
      std::string responseString, long long requestId, std::shared_ptr<const AIFURLRequest> request,
      std::string responseData, AIFResponseStatus status);
  // A failed transfer: the status follows from `error`. A body that arrived is printed to the
  // console (secrets masked) and parsed as JSON.
  static std::shared_ptr<AIFURLResponse> initWithResponseString(
      std::string responseString, long long requestId, std::shared_ptr<const AIFURLRequest> request,
      std::string responseData, const std::optional<net::Error>& error);
  // An answer rebuilt from cached bytes: status OK, request id 0, no request, isCache true.
  // requestParams stay empty until the manager sets them.
  static std::shared_ptr<AIFURLResponse> initWithData(std::string data);

  // No error: OK; time-out (-1001): TimedOut; any other error: Failed.
  static AIFResponseStatus responseStatusWithError(const std::optional<net::Error>& error);

  AIFResponseStatus status() const { return status_; }
  // The HTTP status of a failed transfer that brought one (outside 200-299), else 0.
  int httpStatus() const { return httpStatus_; }
  const std::string& contentString() const { return contentString_; }
  // The parsed body; nullptr when the body is missing, not JSON, or JSON null.
  const base::Value* content() const { return content_.get(); }
  // The same, shared (the content never changes once parsed).
  const std::shared_ptr<const base::Value>& sharedContent() const { return content_; }
  // The request that was sent; nullptr for a cached answer.
  const AIFURLRequest* request() const { return request_.get(); }
  long long requestId() const { return requestId_; }
  const std::string& responseData() const { return responseData_; }
  bool isCache() const { return isCache_; }
  // An empty object when none were kept.
  const base::Value& requestParams() const;
  void setRequestParams(const base::Value& params);

 private:
  AIFURLResponse() = default;
  void parseContent();

  AIFResponseStatus status_ = AIFResponseStatusOK;
  int httpStatus_ = 0;
  std::string contentString_;
  std::shared_ptr<const base::Value> content_;
  std::shared_ptr<const AIFURLRequest> request_;
  long long requestId_ = 0;
  std::string responseData_;
  bool isCache_ = false;
  std::shared_ptr<const base::Value> requestParams_;
};
