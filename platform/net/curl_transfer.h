// Internal to platform/net: one libcurl easy handle set up for an HttpRequest, collecting the
// answer into an HttpResult. The client's worker thread drives these through a multi handle; the
// blocking fetch drives one directly. Not thread-safe: one thread drives a transfer.
#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

#include "platform/net/http_request.h"

namespace net::internal {

// Initialises libcurl once per process. Thread-safe.
void ensureCurlInitialized();

// The failure of an operation sent while Reachability's testing switch has the network away.
HttpResult networkTakenAwayResult();

// The error of a finished transfer, or nullopt for success (a 2xx status). `url` is the last
// URL the transfer used.
std::optional<Error> errorFor(CURLcode code, int httpStatus, const char* detail,
                              std::string_view url);

class CurlTransfer {
 public:
  // REQUIRES: `request` outlives the transfer (curl reads its body in place).
  explicit CurlTransfer(const HttpRequest& request);
  ~CurlTransfer();

  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Null when libcurl could not make a handle.
  CURL* handle() const { return easy_; }

  // The outcome once curl has finished the transfer with `code`. Call once.
  HttpResult finish(CURLcode code);

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);

  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  HttpResult result_;
  bool tooLarge_ = false;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace net::internal
