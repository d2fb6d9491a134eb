/*
 * Stores a request's parameters as a shared immutable copy and reads them back, falling back to
 * one static empty object.
 */
#include "tvl_ios/network/request/AIFURLRequest.h"

#include <nlohmann/json.hpp>

const base::Value& AIFURLRequest::requestParams() const {
  static const base::Value kEmpty = base::Value::object();
  return requestParams_ ? *requestParams_ : kEmpty;
}

void AIFURLRequest::setRequestParams(const base::Value& params) {
  requestParams_ = std::make_shared<const base::Value>(params);
}
