/*
 * Builds the share title and link for an activity from its detail record.
 */
#include "tvl_ios/activity/detail/TVLActivityShareTexts.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/net/form_encoding.h"
#include "tvl_ios/activity/shared/TVLDetailRowParts.h"

std::string TVLActivityShareTitle(const base::Value& record) {
  return base::format("%@\n%@", TVLDetailText(record, "activityName"),
                      TVLDetailText(record, "activityTime"));
}

std::string TVLActivityShareURL(const base::Value& record) {
  // Only the activityID is escaped; the url is inserted as it stands.
  return base::format("%@?activityID=%@", TVLDetailText(record, "url"),
                      net::percentEscape(base::stringValue(record, "activityID")));
}
