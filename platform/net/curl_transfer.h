// Internal to platform/net: one libcurl easy handle set up for an HttpRequest, collecting the
// answer into an HttpResult. The HttpClient drives these through a multi handle; the blocking
// fetch drives one directly. Not thread-safe: one thread at a time drives a transfer.
#pragma once

#include <curl/curl.h>

#include <memory>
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
  // REQUIRES: `request` outlives the transfer (curl reads its body in place). With `reused`, a
  // handle given back by an earlier transfer's takeHandle(), that handle is set up again instead
  // of making a new one (the transfer then owns it).
  explicit CurlTransfer(const HttpRequest& request, CURL* reused = nullptr);
  ~CurlTransfer();

  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  // Null when libcurl could not make a handle.
  CURL* handle() const { return easy_.get(); }

  // The outcome once curl has finished the transfer with `code`. Call once.
  HttpResult finish(CURLcode code);
  // Gives up the handle, reset to libcurl's defaults, for a later transfer. REQUIRES: the handle
  // is in no multi handle.
  CURL* takeHandle();

 private:
  static size_t onBody(char* data, size_t size, size_t count, void* self);
  static size_t onHeader(char* data, size_t size, size_t count, void* self);

  struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
  };
  struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
  };

  // Before the handle, which points at the list until it is cleaned up.
  std::unique_ptr<curl_slist, ListFree> headers_;
  std::unique_ptr<CURL, EasyCleanup> easy_;
  HttpResult result_;
  bool tooLarge_ = false;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace net::internal
