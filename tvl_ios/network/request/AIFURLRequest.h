// A request the request layer built: the HTTP request to send and the parameters it was built
// from, kept on it so the answer and the response cache can read them back. A plain value; not
// synchronised.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/net/http_request.h"

class AIFURLRequest {
 public:
  AIFURLRequest() = default;
  explicit AIFURLRequest(net::HttpRequest httpRequest) : httpRequest_(std::move(httpRequest)) {}

  const net::HttpRequest& httpRequest() const { return httpRequest_; }
  net::HttpRequest& httpRequest() { return httpRequest_; }

  // The parameters the request was built from; an empty object when none were attached.
  const base::Value& requestParams() const;
  // Keeps a copy of `params`.
  void setRequestParams(const base::Value& params);
  // The kept parameters themselves (null when none were attached), for sharing without a copy.
  const std::shared_ptr<const base::Value>& requestParamsShared() const { return requestParams_; }

 private:
  net::HttpRequest httpRequest_;
  std::shared_ptr<const base::Value> requestParams_;
};
