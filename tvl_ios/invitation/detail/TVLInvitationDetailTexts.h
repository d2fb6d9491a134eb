// The texts the invitation detail builds from its record: what a share says and where it
// points. Pure functions of the info dictionary (TVLInvitationDetailReformer.h keys);
// thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/value.h"

// "我邀请你去%@！" with the activity for one's own invitation, else "%@邀请你去%@！" with the
// launcher's name and the activity.
std::string TVLInvitationShareText(const base::Value& info, const std::string& ownUserID);

// "%@\n%@": the time line and the activity's address.
std::string TVLInvitationShareTitle(const base::Value& info);

// "%@  %@  %@": month and day (the five characters from index 5 of "yyyy-MM-dd HH:mm"), the
// weekday and the text after the last blank. A time shorter than ten characters, too short for
// the cut, is shown as it is.
std::string TVLInvitationShareTimeLine(std::string_view inviteTime);

// "%@?userID=%@&inviteID=%@" with the share page; both values percent-escaped.
std::string TVLInvitationShareURL(std::string_view url, std::string_view userID,
                                  std::string_view inviteID);
