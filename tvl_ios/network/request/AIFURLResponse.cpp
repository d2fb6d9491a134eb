/*
 * Builds answers in three ways: a completed transfer, a failed one whose status comes from the
 * error, and one rebuilt from cached bytes. Each way stores the raw body and parses it into shared
 * JSON content through parseContent. Answers built from a request share that request's parameter
 * pointer instead of copying the parameters.
 */
#include "tvl_ios/network/request/AIFURLResponse.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"

std::shared_ptr<AIFURLResponse> AIFURLResponse::initWithResponseString(
    std::string responseString, long long requestId, std::shared_ptr<const AIFURLRequest> request,
    std::string responseData, AIFResponseStatus status) {
  // The constructor is private, so std::make_shared cannot reach it.
  std::shared_ptr<AIFURLResponse> response(new AIFURLResponse);
  response->contentString_ = std::move(responseString);
  response->responseData_ = std::move(responseData);
  // parseContent reads responseData_, so it must run after the body is moved in.
  response->parseContent();
  response->status_ = status;
  response->requestId_ = requestId;
  if (request) response->requestParams_ = request->requestParamsShared();
  response->request_ = std::move(request);
  return response;
}

std::shared_ptr<AIFURLResponse> AIFURLResponse::initWithResponseString(
    std::string responseString, long long requestId, std::shared_ptr<const AIFURLRequest> request,
    std::string responseData, const std::optional<net::Error>& error) {
  std::shared_ptr<AIFURLResponse> response(new AIFURLResponse);
  response->contentString_ = std::move(responseString);
  response->status_ = responseStatusWithError(error);
  response->httpStatus_ = error ? error->httpStatus : 0;
  response->requestId_ = requestId;
  response->responseData_ = std::move(responseData);
  if (request) response->requestParams_ = request->requestParamsShared();
  // An empty body skips parsing and printing, so content() stays null.
  if (!response->responseData_.empty()) {
    response->parseContent();
    AIFPrintAnswer(request ? AIFMethodNameOfURL(request->httpRequest().url) : "",
                   response->content_, response->responseData_.size());
  }
  response->request_ = std::move(request);
  return response;
}

std::shared_ptr<AIFURLResponse> AIFURLResponse::initWithData(std::string data) {
  std::shared_ptr<AIFURLResponse> response(new AIFURLResponse);
  // The copy must come before the move, which empties `data`.
  response->contentString_ = data;
  response->responseData_ = std::move(data);
  response->parseContent();
  response->isCache_ = true;
  return response;
}

AIFResponseStatus AIFURLResponse::responseStatusWithError(const std::optional<net::Error>& error) {
  if (!error) return AIFResponseStatusOK;
  // For example, a time-out error gives TimedOut, and an HTTP 500 error gives Failed.
  return error->code == net::kErrorTimedOut ? AIFResponseStatusTimedOut : AIFResponseStatusFailed;
}

const base::Value& AIFURLResponse::requestParams() const {
  // A static object lets the method return a reference even when no parameters were kept.
  static const base::Value kEmpty = base::Value::object();
  return requestParams_ ? *requestParams_ : kEmpty;
}

void AIFURLResponse::setRequestParams(const base::Value& params) {
  requestParams_ = std::make_shared<const base::Value>(params);
}

void AIFURLResponse::parseContent() {
  std::string error;
  std::optional<base::Value> parsed = base::parseJson(responseData_, &error);
  // JSON null counts as no content, the same as a body that does not parse.
  if (parsed && !parsed->is_null()) {
    content_ = std::make_shared<const base::Value>(std::move(*parsed));
  } else {
    content_.reset();
    // Only the too-deep error is logged; other parse failures stay silent.
    if (error == base::kJsonTooDeepError) base::logWarning("answer refused: " + error);
  }
}
