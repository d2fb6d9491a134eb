/*
 * Maps the integer relation code to button text, a recommendation's source line and an auto-action
 * countdown. isRecommendation accepts the nine codes 10–12, 20–22 and 30–32. Codes 0, 1, 2 and 100
 * are handled before it, and any other code gives no button and empty lines.
 */
#include "tvl_ios/people/shared/TVLRelationCode.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

namespace {

bool isRecommendation(long code) {
  // The tens digit must be 1 to 3 and the units digit 0 to 2; e.g. 13 and 40 fail.
  return code >= 10 && code <= 32 && code % 10 <= 2 && code / 10 <= 3;
}

}  // namespace

long TVLRelationCodeOf(const base::Value& record) {
  return base::intValue(base::member(record, "weight"));
}

bool TVLRelationIsFriend(const base::Value& record) {
  return TVLRelationCodeOf(record) == kTVLRelationFriends;
}

std::optional<TVLRelationButton> TVLRelationButtonFor(long code, TVLRelationRow row) {
  if (code == 0) {
    // Only the new-friends row hides code 0; the friends tab gets an active add button.
    if (row == TVLRelationRow::kNewFriends) return std::nullopt;
    return TVLRelationButton{"加好友", true};
  }
  if (code == 1) return TVLRelationButton{"已请求", false};
  if (code == 2) return TVLRelationButton{"接受", true};
  if (code == kTVLRelationFriends) return TVLRelationButton{"已添加", false};
  if (!isRecommendation(code)) return std::nullopt;
  // The units digit is the state: 21 is sent and inactive, 30 may add and 32 may accept.
  switch (code % 10) {
    case 0:
      return TVLRelationButton{"立即添加", true};
    case 1:
      return TVLRelationButton{"已请求", false};
    default:
      return TVLRelationButton{"立即接受", true};
  }
}

std::string TVLRelationSourceLine(long code) {
  if (!isRecommendation(code)) return "";
  // Tens digit 3 falls to the default, since isRecommendation allows no other.
  switch (code / 10) {
    case 1:
      return "推荐添加：邀约确认";
    case 2:
      return "推荐添加：邀请码";
    default:
      return "推荐添加：通讯录好友";
  }
}

std::string TVLRelationCountdownLine(long code, std::string_view createTime) {
  // A sent recommendation (units digit 1) has no countdown.
  if (!isRecommendation(code) || code % 10 == 1) return "";
  const bool adding = code % 10 == 0;
  const std::string hours = timeIntervalFormDate(createTime, false);
  if (hours.empty()) return "";
  // For example, 5 elapsed hours leave 19 for the "%ldh" text; 24 or more leave 0 or less, which
  // picks the final text.
  const long left = 24 - base::intValue(hours);
  if (left > 0) return base::format(adding ? "%ldh后自动添加" : "%ldh后自动接受", left);
  return adding ? "即将添加" : "即将接受";
}
