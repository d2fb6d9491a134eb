/*
 * Supplies the like request's failure handling and its parameters. On failure the base runs first;
 * the answer's "msg" is then toasted on the window unless it is missing, empty, not text, or
 * begins with "信息".
 */
#include "tvl_ios/activity/shared/TVLActivityLikeAPIManagers.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/session/TVLUserPassport.h"

void TVLCollectActivityAPIManager::beforePerformFailWithResponse(
    const AIFURLResponsePtr& response) {
  RTAPIBaseManager::beforePerformFailWithResponse(response);
  // There is no toast without an answer body.
  if (!response || !response->content()) return;
  const base::Value& msg = base::member(*response->content(), "msg");
  if (!base::isNonEmptyString(msg)) return;
  const auto& text = msg.get_ref<const std::string&>();
  // Messages beginning with "信息" are left unshown.
  if (text.starts_with("信息")) return;
  TVLToastOnWindow(text);
}

base::Value TVLActivityLikeParams(const base::Value& activityID) {
  return {{"userID", TVLUserPassport::getUserID()},
          {"activityID", activityID.is_string() ? activityID : base::Value("")}};
}
