/*
 * Public entry points of platform/net. downloadData and postMultipart send through the shared
 * HttpClient with a single completion for both outcomes. fetch performs one request synchronously
 * on the calling thread with a CurlTransfer of its own.
 */
#include "platform/net/data_transfer.h"

#include "platform/net/curl_transfer.h"
#include "platform/net/http_client.h"
#include "platform/net/reachability.h"

namespace net {
namespace {

std::shared_ptr<HttpOperation> sendWithOneCompletion(HttpRequest request,
                                                     DataCompletion completion) {
  // The caller's single completion sits behind a shared pointer so that both the success and the
  // failure callback given to send can reach it. An empty completion is simply not called.
  auto shared = std::make_shared<DataCompletion>(std::move(completion));
  return HttpClient::shared().send(
      std::move(request),
      [shared](HttpOperation& operation, const std::string&) {
        if (*shared) (*shared)(operation);
      },
      [shared](HttpOperation& operation, const Error&) {
        if (*shared) (*shared)(operation);
      });
}

}  // namespace

std::shared_ptr<HttpOperation> downloadData(const std::string& url, DataCompletion completion,
                                            double timeoutSeconds) {
  HttpRequest request;
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  return sendWithOneCompletion(std::move(request), std::move(completion));
}

std::shared_ptr<HttpOperation> postMultipart(const std::string& url, const MultipartForm& form,
                                             DataCompletion completion, double timeoutSeconds) {
  return sendWithOneCompletion(form.postRequest(url, timeoutSeconds), std::move(completion));
}

HttpResult fetch(const HttpRequest& request) {
  // While Reachability's testing switch has the network away, no handle is made and the failure is
  // returned at once.
  if (Reachability::shared().isNetworkTakenAway()) return internal::networkTakenAwayResult();
  internal::CurlTransfer transfer(request);
  // Without a handle, CURLE_FAILED_INIT is passed along, and finish, seeing no handle, reports
  // "could not create a transfer".
  CURLcode code = transfer.handle() ? curl_easy_perform(transfer.handle()) : CURLE_FAILED_INIT;
  return transfer.finish(code);
}

}  // namespace net
