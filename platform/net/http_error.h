// Transfer errors of the HTTP client, as values. The codes are the phone platform's URL-loading
// codes, because the application compares against them (a time-out is -1001 everywhere):
//
//   code   constant                          when
//   -1     kErrorUnknown                     any other transport failure
//   -999   kErrorCancelled                   never delivered: a cancelled operation stays silent
//   -1000  kErrorBadURL                      the URL cannot be parsed
//   -1001  kErrorTimedOut                    the operation's time-out passed
//   -1002  kErrorUnsupportedURL              a scheme other than http or https
//   -1003  kErrorCannotFindHost              the host name does not resolve
//   -1004  kErrorCannotConnectToHost         connection refused or host unreachable
//   -1005  kErrorNetworkConnectionLost       reset or closed mid-transfer, or an empty reply
//   -1007  kErrorHTTPTooManyRedirects        more than ten redirects
//   -1009  kErrorNotConnectedToInternet      the network is taken away (Reachability's switch)
//   -1011  kErrorBadServerResponse           status outside 200-299 (the body is kept), or a
//                                            reply that is not HTTP
//   -1015  kErrorCannotDecodeContentData     a body in a broken content encoding
//   -1103  kErrorDataLengthExceedsMaximum    a body larger than kMaxResponseBytes
//   -1200  kErrorSecureConnectionFailed      TLS handshake or setup failure
//   -1202  kErrorServerCertificateUntrusted  the server's certificate does not verify
#pragma once

#include <string>

namespace net {

inline constexpr const char* kErrorDomain = "net.url";

enum ErrorCode : int {
  kErrorUnknown = -1,
  kErrorCancelled = -999,
  kErrorBadURL = -1000,
  kErrorTimedOut = -1001,
  kErrorUnsupportedURL = -1002,
  kErrorCannotFindHost = -1003,
  kErrorCannotConnectToHost = -1004,
  kErrorNetworkConnectionLost = -1005,
  kErrorHTTPTooManyRedirects = -1007,
  kErrorNotConnectedToInternet = -1009,
  kErrorBadServerResponse = -1011,
  kErrorCannotDecodeContentData = -1015,
  kErrorDataLengthExceedsMaximum = -1103,
  kErrorSecureConnectionFailed = -1200,
  kErrorServerCertificateUntrusted = -1202,
};

// Bodies larger than this fail with kErrorDataLengthExceedsMaximum instead of filling memory.
inline constexpr size_t kMaxResponseBytes = 64u << 20;

struct Error {
  std::string domain = kErrorDomain;
  int code = kErrorUnknown;
  // Human-readable detail, for logs.
  std::string message;
  // The HTTP status when one arrived (kErrorBadServerResponse), else 0.
  int httpStatus = 0;
};

}  // namespace net
