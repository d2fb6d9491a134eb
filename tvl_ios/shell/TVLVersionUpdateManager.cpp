/*
 * Handles the version check's answers. On success the "data" member of the raw answer is logged
 * and, when it is an object, copied into data_ before the base success hook runs. On failure the
 * answer is only logged. TVLVersionOfferFor turns such data and the running version into an offer.
 */
#include "tvl_ios/shell/TVLVersionUpdateManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/log_sink.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFAnswerConsole.h"
#include "tvl_ios/network/services/TVLComUtil.h"

std::shared_ptr<TVLVersionUpdateManager> TVLVersionUpdateManager::create() {
  return makeManager<TVLVersionUpdateManager>();
}

TVLVersionUpdateManager::TVLVersionUpdateManager() : data_(std::make_unique<base::Value>()) {}

TVLVersionUpdateManager::~TVLVersionUpdateManager() = default;

void TVLVersionUpdateManager::beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) {
  const base::Value& data = base::member(fetchedRawData(), "data");
  logAnswerLine("data:", data);
  // Data that is not an object leaves data_ as it was, so data() keeps the last dictionary
  // received.
  if (data.is_object()) *data_ = data;
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}

void TVLVersionUpdateManager::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  // A body that is not JSON shows as its length.
  if (response && !response->content()) {
    base::logLine(
        base::LogLevel::kInfo,
        "ERROR:" + AIFAnswerConsoleText(methodName(), nullptr, response->responseData().size()));
    return;
  }
  logAnswerLine("ERROR:", response ? *response->content() : base::nullValue());
}

TVLVersionOffer TVLVersionOfferFor(const base::Value& data, const std::string& localVersion) {
  const base::Value& version = base::member(data, "version");
  std::string remote = version.is_string() ? version.get<std::string>() : "";
  // A missing or unreadable remote version offers nothing.
  if (remote.empty() || TVLComUtil::compareVersions(localVersion, remote) >= 0) {
    return TVLVersionOffer::kNone;
  }
  // Once an update is due, "mustDo" read as a boolean chooses a pressing offer over a plain one.
  return base::boolValue(base::member(data, "mustDo")) ? TVLVersionOffer::kPressingUpdate
                                                       : TVLVersionOffer::kUpdate;
}
