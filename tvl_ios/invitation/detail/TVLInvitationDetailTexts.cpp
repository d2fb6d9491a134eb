/*
 * Builds the share sheet's text, title and link from the detail record. The title's first line
 * comes from TVLInvitationShareTimeLine, which cuts a "yyyy-MM-dd HH:mm" time into month and day,
 * weekday and clock time.
 */
#include "tvl_ios/invitation/detail/TVLInvitationDetailTexts.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/net/form_encoding.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/invitation/shared/TVLInvitationRowParts.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

namespace {

constexpr std::size_t kDateTimeCut = 10;  // "yyyy-MM-dd"

// Gives "" for a missing or non-string value.
std::string textOf(const base::Value& info, const char* key) {
  const base::Value& value = base::member(info, key);
  return value.is_string() ? value.get<std::string>() : "";
}

}  // namespace

std::string TVLInvitationShareText(const base::Value& info, const std::string& ownUserID) {
  std::string activity = base::stringValue(info, TVLInvitationDetailReformerKeyActivityName);
  // The invitation counts as one's own only when its user id is a string equal to the own id.
  if (textOf(info, TVLInvitationDetailReformerKeyUserID) == ownUserID) {
    return base::format("我邀请你去%@！", activity);
  }
  return base::format("%@邀请你去%@！",
                      base::stringValue(info, TVLInvitationDetailReformerKeyUserName), activity);
}

std::string TVLInvitationShareTitle(const base::Value& info) {
  std::string time = base::stringValue(info, TVLInvitationDetailReformerKeyInviteTime);
  return base::format("%@\n%@", TVLInvitationShareTimeLine(time),
                      base::stringValue(info, TVLInvitationDetailReformerKeyActivityAddress));
}

std::string TVLInvitationShareTimeLine(std::string_view inviteTime) {
  // Lengths and the cut are counted in UTF-16 units, so month and day are units 5 to 9, e.g.
  // "MM-dd" of "yyyy-MM-dd HH:mm".
  if (base::utf16Length(inviteTime) < kDateTimeCut) return std::string(inviteTime);
  return base::format("%@  %@  %@", base::utf16Substring(inviteTime, 5, 5),
                      getWeekdayForDateString(inviteTime), TVLInvitationClockTime(inviteTime));
}

std::string TVLInvitationShareURL(std::string_view url, std::string_view userID,
                                  std::string_view inviteID) {
  // The page URL is used as given; only the two values are escaped, so an id cannot break the
  // query.
  return base::format("%@?userID=%@&inviteID=%@", std::string(url), net::percentEscape(userID),
                      net::percentEscape(inviteID));
}
