// Whole-body transfers beside the form POSTs: a URL's bytes for the image loader, a
// multipart/form-data POST for the cloud upload, both cancellable operations of the HttpClient
// (completion on the main thread, see HttpOperation), and a blocking fetch for the one caller
// that waits for its bytes. Thread-safe.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/net/http_operation.h"
#include "platform/net/multipart_form.h"

namespace net {

// Called once on the main thread with the ended operation: error() is empty on success, and
// responseData() holds the body (also a failure's body).
using DataCompletion = std::function<void(HttpOperation& operation)>;

// GETs `url`. Returns the started operation, for cancel().
std::shared_ptr<HttpOperation> downloadData(const std::string& url, DataCompletion completion,
                                            double timeoutSeconds = 60);

// POSTs `form` to `url`. Returns the started operation, for cancel().
std::shared_ptr<HttpOperation> postMultipart(const std::string& url, const MultipartForm& form,
                                             DataCompletion completion, double timeoutSeconds = 60);

// Runs `request` on the calling thread and returns when it ended, without the run loop. Blocks
// the caller for up to the request's time-out.
HttpResult fetch(const HttpRequest& request);

}  // namespace net
