/*
 * Turns an HttpRequest into a configured libcurl easy handle, and the handle's outcome into an
 * HttpResult. The constructor sets the options, headers and two static callbacks, which get the
 * transfer itself as their user pointer and fill result_ as data arrives. Whoever drives the
 * handle then calls finish with curl's code. finish reads the status and final URL and lets
 * errorFor classify any failure through codeForCurl. takeHandle resets the easy handle and hands
 * it back so a later transfer can reuse it.
 */
#include "platform/net/curl_transfer.h"

#include <algorithm>
#include <mutex>

namespace net::internal {
namespace {

// Strips spaces, tabs, CR and LF from both ends; an all-blank string gives "".
std::string trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

// Folds curl's result codes into the net error codes. Any code not listed becomes kErrorUnknown,
// and an abort from a callback reads as a cancellation.
int codeForCurl(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return kErrorTimedOut;
    case CURLE_COULDNT_CONNECT:
      return kErrorCannotConnectToHost;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return kErrorCannotFindHost;
    case CURLE_URL_MALFORMAT:
      return kErrorBadURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
      return kErrorUnsupportedURL;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
      return kErrorNetworkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
      return kErrorHTTPTooManyRedirects;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
      return kErrorBadServerResponse;
    case CURLE_BAD_CONTENT_ENCODING:
      return kErrorCannotDecodeContentData;
    case CURLE_FILESIZE_EXCEEDED:
      return kErrorDataLengthExceedsMaximum;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
      return kErrorSecureConnectionFailed;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return kErrorServerCertificateUntrusted;
    case CURLE_ABORTED_BY_CALLBACK:
      return kErrorCancelled;
    default:
      return kErrorUnknown;
  }
}

}  // namespace

void ensureCurlInitialized() {
  // call_once makes the global init run a single time even when several threads build transfers at
  // once.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpResult networkTakenAwayResult() {
  HttpResult result;
  // httpStatus is 0 and no status code is set, so callers see this as no server reply at all.
  result.error =
      Error{kErrorDomain, kErrorNotConnectedToInternet, "the network is not reachable", 0};
  return result;
}

std::optional<Error> errorFor(CURLcode code, int httpStatus, const char* detail,
                              std::string_view url) {
  // With CURLE_OK only the status decides: 204 is success, while 404 becomes
  // kErrorBadServerResponse with 404 in its httpStatus field. Callers use that field to tell a
  // refused request from a transport failure, since transport failures all carry 0.
  if (code == CURLE_OK) {
    if (httpStatus >= 200 && httpStatus <= 299) return std::nullopt;
    return Error{kErrorDomain, kErrorBadServerResponse,
                 "request failed with HTTP status " + std::to_string(httpStatus), httpStatus};
  }
  // Text from curl's error buffer is preferred whenever it holds anything, since it is more
  // specific than the generic text for the code.
  std::string message = detail && *detail ? detail : curl_easy_strerror(code);
  int errorCode = codeForCurl(code);
  // curl names a reply that is not HTTP (an HTTP/0.9 one) an unsupported protocol too; with an
  // http(s) URL that is the server's answer, not the URL's scheme.
  if (code == CURLE_UNSUPPORTED_PROTOCOL &&
      (url.starts_with("http://") || url.starts_with("https://"))) {
    errorCode = kErrorBadServerResponse;
  }
  return Error{kErrorDomain, errorCode, std::move(message), 0};
}

CurlTransfer::CurlTransfer(const HttpRequest& request, CURL* reused) {
  ensureCurlInitialized();
  // A reused handle is taken over here, so it is cleaned up with this transfer unless handed back
  // by takeHandle. If curl_easy_init fails, the transfer stays without a handle and finish reports
  // it.
  easy_.reset(reused ? reused : curl_easy_init());
  CURL* easy = easy_.get();
  if (!easy) return;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  // Keeps curl from using signals for its time-outs, which libcurl requires when handles are
  // driven from several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
  // Only http and https are allowed, also for redirects, so a redirect to any other scheme fails
  // instead of being followed.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
  // An empty string offers every encoding curl can decode and has curl decode the body before
  // onBody sees it.
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxResponseBytes));
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
  if (request.timeoutSeconds > 0) {
    // Clamped to at least 1 ms because curl takes 0 as no time-out. Without the clamp, 0.0004 s
    // would cast to 0 ms and the limit would be lost.
    long ms = std::max(1L, static_cast<long>(request.timeoutSeconds * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
  }

  if (request.method == "GET") {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  } else if (request.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
  } else if (request.method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  // Every method but GET and HEAD sends the body, which curl reads from the request's own buffer;
  // hence the request must outlive the transfer.
  if (request.method != "GET" && request.method != "HEAD") {
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
  }

  // curl_slist_append returns the list's head, which is the same node once the list exists. The
  // old owner is therefore released before taking the result; otherwise reset would free the list
  // that was just grown.
  auto appendHeader = [this](const std::string& line) {
    // On failure curl returns null and leaves the list as it was.
    if (curl_slist* grown = curl_slist_append(headers_.get(), line.c_str())) {
      (void)headers_.release();
      headers_.reset(grown);
    }
  };
  for (const auto& [name, value] : request.headers) appendHeader(name + ": " + value);
  // Without this, curl holds a large body back for a second waiting for "100 Continue".
  appendHeader("Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get());

  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
}

CurlTransfer::~CurlTransfer() = default;

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  size_t n = size * count;
  // Refusing a chunk makes curl abort with a write error, and tooLarge_ lets finish report it as
  // an oversized answer instead. This check covers answers that do not announce their size up
  // front.
  if (t->result_.body.size() + n > kMaxResponseBytes) {
    t->tooLarge_ = true;
    return 0;
  }
  t->result_.body.append(data, n);
  return n;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  size_t n = size * count;
  std::string_view line(data, n);
  if (line.starts_with("HTTP/")) {
    // A new answer begins (after a redirect or an interim 1xx): keep only the final one's.
    t->result_.response.headers.clear();
    t->result_.body.clear();
    return n;
  }
  // Lines without a colon, such as the blank line that ends the headers, are skipped.
  size_t colon = line.find(':');
  if (colon != std::string_view::npos) {
    t->result_.response.headers.emplace_back(trimmed(line.substr(0, colon)),
                                             trimmed(line.substr(colon + 1)));
  }
  return n;
}

CURL* CurlTransfer::takeHandle() {
  // Nothing may point into this transfer any more (its error buffer, headers and callbacks).
  if (easy_) curl_easy_reset(easy_.get());
  return easy_.release();
}

HttpResult CurlTransfer::finish(CURLcode code) {
  if (!easy_) {
    result_.error = Error{kErrorDomain, kErrorUnknown, "could not create a transfer", 0};
    return std::move(result_);
  }
  // The status stays 0 when no reply arrived.
  long status = 0;
  curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
  char* url = nullptr;
  curl_easy_getinfo(easy_.get(), CURLINFO_EFFECTIVE_URL, &url);
  result_.response.statusCode = static_cast<int>(status);
  if (url) result_.response.url = url;
  // Replaces the write error caused by onBody's refusal, so the error becomes
  // kErrorDataLengthExceedsMaximum.
  if (tooLarge_) code = CURLE_FILESIZE_EXCEEDED;
  // The effective URL, after any redirects, decides the http(s) check in errorFor.
  result_.error = errorFor(code, result_.response.statusCode, errorText_, result_.response.url);
  return std::move(result_);
}

}  // namespace net::internal
