/*
 * Screen-free helpers for the final launch step: splicing an edit into the credit text and judging
 * the result, summarising the audience, building the share link, and picking the share platform
 * and the outcome toast.
 */
#include "tvl_ios/invitation/shared/TVLEditCreditRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/kits/share/share_kit.h"

std::string TVLTextReplacingRange(const std::string& text, ui::Range range,
                                  const std::string& replacement) {
  // Offsets are UTF-16 units and clamped: for a 5-unit text and range {7,2}, from is 5 and removed
  // is 0, so the replacement is appended.
  size_t length = base::utf16Length(text);
  size_t from = std::min(range.location, length);
  size_t removed = std::min(range.length, length - from);
  return base::utf16Substring(text, 0, from) + replacement +
         base::utf16Substring(text, from + removed, length - from - removed);
}

TVLCreditEdit TVLCreditEditVerdict(const std::string& newText) {
  // An empty text passes this test (all_of over nothing is true) and the next one, so clearing the
  // field is accepted.
  if (!std::all_of(newText.begin(), newText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return TVLCreditEdit::kRefuseNotDigits;
  }
  // "0" itself is refused too, so an accepted text is either empty or a positive number.
  if (!newText.empty() && newText.front() == '0') return TVLCreditEdit::kRefuseLeadingZero;
  return TVLCreditEdit::kAccept;
}

std::string TVLAudienceSummary(long friends, long circles, long strangers) {
  // Only state 2 counts as visible; none visible gives an empty summary, and (2,1,2) gives
  // "好友、陌生人".
  if (friends == 2 && circles == 2 && strangers == 2) return "全部";
  std::string summary;
  const std::pair<long, const char*> audiences[] = {
      {friends, "好友"}, {circles, "圈子"}, {strangers, "陌生人"}};
  for (const auto& [state, name] : audiences) {
    if (state != 2) continue;
    if (!summary.empty()) summary += "、";
    summary += name;
  }
  return summary;
}

std::string TVLInvitationShareLink(const std::string& shareUrl, const std::string& userID,
                                   const std::string& inviteID) {
  return shareUrl + base::format("userID =%@&inviteID=%@", userID, inviteID);
}

std::vector<std::string> TVLSharePlatforms(long sharePlat) {
  static const char* const kPlatforms[] = {kits::kSharePlatformQQ, kits::kSharePlatformQzone,
                                           kits::kSharePlatformWechatSession,
                                           kits::kSharePlatformWechatTimeline};
  // Guards the table index; 4 and every other value outside 0-3 give an empty list.
  if (sharePlat < 0 || sharePlat > 3) return {};
  return {kPlatforms[sharePlat]};
}

std::string TVLShareOutcomeText(int responseCode) {
  if (responseCode == kits::kShareResponseCodeSuccess) return "分享成功";
  if (responseCode == kits::kShareResponseCodeCancel) return "分享取消";
  // Every code other than success and cancel reads as failure.
  return "分享失败";
}
