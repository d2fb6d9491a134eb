// The rules of the final launch step that need no screen: what an edit of the credit field
// makes of it, the audience summary, the share link and the share platform.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/views/range.h"

// The field's text with `range` (UTF-16 units) replaced by `replacement`.
std::string TVLTextReplacingRange(const std::string& text, ui::Range range,
                                  const std::string& replacement);

// What the credit field does with a proposed text.
enum class TVLCreditEdit {
  kAccept,
  // Anything but the digits 0-9 (a paste): refused quietly, so nothing but a number is ever
  // published as the credit.
  kRefuseNotDigits,
  // A text beginning with "0": refused with the alert "请输入大于0个Tamblet".
  kRefuseLeadingZero,
};
TVLCreditEdit TVLCreditEditVerdict(const std::string& newText);

// Visibility states (2 visible, 1 hidden) of friends, circles and strangers as the who-can-see
// row shows them: "全部" when all are visible, else the visible ones' names joined by "、".
std::string TVLAudienceSummary(long friends, long circles, long strangers);

// The link a published invitation is shared with: the server's base followed by the user and
// the invitation, in the form the share pages read.
std::string TVLInvitationShareLink(const std::string& shareUrl, const std::string& userID,
                                   const std::string& inviteID);

// The one platform key of the launch form's share target (0 QQ, 1 Qzone, 2 WeChat session,
// 3 WeChat timeline); none for 4 or anything else.
std::vector<std::string> TVLSharePlatforms(long sharePlat);

// The toast a finished share shows for its response code.
std::string TVLShareOutcomeText(int responseCode);
