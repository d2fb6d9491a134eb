// The one object through which the request layer reaches the network. It has the request
// generator build a request, runs it as an HTTP operation under a new request id, keeps it in a
// dispatch table so it can be cancelled by id, and turns every completion into an
// AIFURLResponse for the caller's success or failure callback. A completed transfer whose JSON
// object has a "code" other than 200 (a missing "code" reads as 0) goes to the failure callback;
// a body that is not a JSON object goes to success.
//
// Callbacks run on the main thread. A cancelled request never calls back. Entry points may be
// called from any thread (internally locked); a caller on the main thread has its id before any
// callback can run.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"
#include "tvl_ios/network/request/AIFURLRequest.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

namespace net {
class HttpOperation;
}

class AIFApiProxy {
 public:
  // Either callback may be empty; an empty one is not called.
  using AIFCallback = std::function<void(const AIFURLResponsePtr& response)>;

  static AIFApiProxy& sharedInstance();

  AIFApiProxy(const AIFApiProxy&) = delete;
  AIFApiProxy& operator=(const AIFApiProxy&) = delete;

  // Each builds its kind of request and sends it; the result is the request id.
  long long callPOSTWithParams(const base::Value& params, const std::string& serviceIdentifier,
                               const std::string& methodName, AIFCallback success,
                               AIFCallback fail);
  long long callGETWithParams(const base::Value& params, const std::string& serviceIdentifier,
                              const std::string& methodName, AIFCallback success, AIFCallback fail);
  long long callRestfulGETWithParams(const base::Value& params,
                                     const std::string& serviceIdentifier,
                                     const std::string& methodName, AIFCallback success,
                                     AIFCallback fail);
  long long callRestfulPOSTWithParams(const base::Value& params,
                                      const std::string& serviceIdentifier,
                                      const std::string& methodName, AIFCallback success,
                                      AIFCallback fail);
  long long callGoogleMapAPIWithParams(const base::Value& params,
                                       const std::string& serviceIdentifier, AIFCallback success,
                                       AIFCallback fail);

  // Numbers, records and starts `request`; returns its id.
  long long callApiWithRequest(const AIFURLRequest& request, AIFCallback success, AIFCallback fail);

  // Cancels the request of that id and forgets it; an unknown id is ignored.
  void cancelRequestWithRequestID(long long requestID);
  void cancelRequestWithRequestIDList(const std::vector<long long>& requestIDList);

  // The next id: 1 first, then one more each time, back to 1 after the largest 64-bit value.
  long long generateRequestId();

  // The last id handed out; nullopt before the first (and after a relaunch).
  std::optional<long long> recordedRequestId() const;
  void setRecordedRequestId(std::optional<long long> requestId);

  // Ids sent and neither answered nor cancelled, ascending.
  std::vector<long long> dispatchTableIds() const;

 private:
  AIFApiProxy();

  long long generateRequestIdLocked();
  // Main thread: the completion of request `requestId`; false when it was cancelled.
  bool takeFromDispatchTable(long long requestId);
  void resetForRelaunch();

  mutable std::mutex mu_;
  std::map<long long, std::shared_ptr<net::HttpOperation>> dispatchTable_;
  std::optional<long long> recordedRequestId_;
};
