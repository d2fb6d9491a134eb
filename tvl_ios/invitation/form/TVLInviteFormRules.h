// The rules the launch form and the modify screen share that need no screen: the defaults of
// the form-defaults answer, finding a choice by its value, the people-count choices and picker,
// the first offered meeting time and the theme text as the owner keeps it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"

// What the form-defaults answer ("interface=Base&api=InviteInit" "data") makes of the form for
// a user of `userSex` (the session's sex text; "" reads as 0, a man).
struct TVLInviteInitDefaults {
  TVLInviteInitDefaults();
  TVLInviteInitDefaults(const TVLInviteInitDefaults& other);
  TVLInviteInitDefaults& operator=(const TVLInviteInitDefaults& other);
  ~TVLInviteInitDefaults();

  // "payType" and "sex" lists, reordered: a man gets the first two fee entries swapped and the
  // sex list [a, b, c] as [c, b, a]; anyone else gets it as [b, c, a]. Arrays of
  // {"desc", "value"}, empty when the answer has none.
  std::unique_ptr<base::Value> feeTypeArray;
  std::unique_ptr<base::Value> invObjectArray;
  // 1 for a man, else 0.
  long payType = 0;
  long inviteObject = 0;
  // The "value" of the last "setCredit" entry whose "sex" is the user's; none without one.
  std::optional<std::string> needCreditNum;
  // "credit" as text, "" when missing.
  std::string restCreditNum;
  bool isFirstInvite = false;
  long friendsNum = 0;
  long mutualFriendsNum = 0;
  long strangerNum = 0;
  // "url" when it is a string, else "".
  std::string shareUrl;
};
TVLInviteInitDefaults TVLInviteInitDefaultsFrom(const base::Value& data,
                                                const std::string& userSex);

// The index of the last entry of `menus` whose "value" reads as `value`; none when no entry
// does.
std::optional<long> TVLIndexOfValue(const base::Value& menus, long value);

// The people-count choices for `count`: "1人" and "多人" for 1 or 50, else "1人" and "n人".
base::Value TVLInviteCountMenus(long count);
// The count picker's rows: "多人", "2" ... "10"; "多人" stands for 50.
std::vector<std::string> TVLInviteCountPickerTitles();
long TVLInviteCountFromPickerTitle(const std::string& title);
inline constexpr long kTVLManyPeople = 50;

// The first time the date picker offers: 18:00 local wall-clock time (as GMT fields), `days`
// days after `localNow` (a wall-clock now from getLocalTimeNow).
double TVLFirstInviteDate(double localNow, int days);
// A picked date's text cut to "yyyy-MM-dd HH:mm".
std::string TVLInviteTimeText(const std::string& dateText);

// The theme text as the row hands it to its owner: every U+2006 removed.
std::string TVLThemeTextForOwner(const std::string& text);
