// What an HTTP operation sends and what it gets back. Plain values; not synchronised.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/http_error.h"

namespace net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Case-insensitive lookup of the first header named `name`.
std::optional<std::string> findHeader(const HeaderList& headers, std::string_view name);

struct HttpRequest {
  std::string url;
  std::string method = "GET";
  HeaderList headers;
  std::string body;
  // Whole-transfer limit in real seconds; 0 or less means none.
  double timeoutSeconds = 60;
  // False hands a redirect back as the answer (a failure with its 3xx status and Location
  // header), for callers that decide on each redirect themselves.
  bool followRedirects = true;

  // Replaces every header of that name (case-insensitive) with one.
  void setHeader(std::string_view name, std::string value);
  std::optional<std::string> header(std::string_view name) const {
    return findHeader(headers, name);
  }
};

struct HttpResponse {
  // 0 when no status line arrived.
  int statusCode = 0;
  // The URL finally answered, after redirects.
  std::string url;
  // The headers of the final answer, in arrival order.
  HeaderList headers;

  std::optional<std::string> header(std::string_view name) const {
    return findHeader(headers, name);
  }
};

// The end of one transfer: what arrived (also on failure: a status-500 body, a partial body)
// and the error, if it failed.
struct HttpResult {
  HttpResponse response;
  std::string body;
  std::optional<Error> error;

  bool ok() const { return !error.has_value(); }
};

// The body as text: the bytes when they are valid UTF-8, a Latin-1 body (by its charset) turned
// into UTF-8, otherwise "".
std::string bodyText(const HttpResult& result);

}  // namespace net
