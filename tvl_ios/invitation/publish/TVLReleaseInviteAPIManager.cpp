/*
 * Keeps the id of the invitation the latest publish call created, clearing it whenever a call
 * starts.
 */
#include "tvl_ios/invitation/publish/TVLReleaseInviteAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

long long TVLReleaseInviteAPIManager::loadData() {
  // Cleared before the call goes out; only a later answer carrying a non-null inviteID fills it
  // again.
  inviteID_.clear();
  return TVLAlertOnFailureAPIManager::loadData();
}

void TVLReleaseInviteAPIManager::beforePerformSuccessWithResponse(
    const AIFURLResponsePtr& response) {
  if (response && response->content()) {
    const base::Value& data = base::member(*response->content(), "data");
    if (data.is_object()) {
      logAnswerLine("data", data);
      const base::Value& inviteID = base::member(data, "inviteID");
      // A null value leaves the id empty rather than storing the null's text form.
      if (!base::isNull(inviteID)) inviteID_ = base::stringValue(inviteID);
    }
  }
  RTAPIBaseManager::beforePerformSuccessWithResponse(response);
}
