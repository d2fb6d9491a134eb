// The relation code "weight" of a user row and of another user's profile: what the row's
// button (or the page) says, whether it takes touches, the source line of a recommendation and
// the countdown of a new-friends row. Shared by another user's page and the friend rows.
//
//   0 no relation, 1 request sent, 2 request received, 100 friends; two-digit codes are
//   recommendations whose tens digit is the source (1 a confirmed invitation, 2 an invitation
//   code, 3 the address book) and whose units digit is 0 (may add), 1 (sent) or 2 (may accept).
//
// Main thread only (the countdown reads the clock and the device's time zone).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/value.h"

inline constexpr long kTVLRelationFriends = 100;

// Where a code is shown: the friends tab's recommended users, or a new-friends row (which
// shows nothing for 0).
enum class TVLRelationRow { kFriendsTab, kNewFriends };

struct TVLRelationButton {
  std::string text;
  // An active button takes touches and sends an operation; an inactive one is grey text.
  bool active = false;
};

// The code of a row or a profile: its "weight" read as an integer (a number or numeric text).
long TVLRelationCodeOf(const base::Value& record);
// Whether the two users are friends: the integer value of "weight" is 100, whether the server
// sends it as a number or as text.
bool TVLRelationIsFriend(const base::Value& record);

// The button of `code`; nullopt for a code with no text of its own.
std::optional<TVLRelationButton> TVLRelationButtonFor(long code, TVLRelationRow row);
// "推荐添加：邀约确认", "推荐添加：邀请码" or "推荐添加：通讯录好友" by the tens digit of a
// recommendation; "" for every other code.
std::string TVLRelationSourceLine(long code);
// For codes 10, 20, 30 (add) and 12, 22, 32 (accept): "%ldh后自动添加" / "%ldh后自动接受" with
// the hours left of 24 since `createTime` (hours by "%.f", so an exact half goes to the even
// neighbour, against the local wall-clock time cut to the minute), or "即将添加" / "即将接受"
// once none are left. "" for other codes and for a `createTime` that does not parse.
std::string TVLRelationCountdownLine(long code, std::string_view createTime);
