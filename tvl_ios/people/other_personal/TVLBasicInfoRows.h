// What another user's page reads off a profile record for its rows: the nine detail rows
// ("行业" ... "个人简介") with the record's relation code text after them, which of them show,
// and the "TA的邀约" count with its dot. Plain functions of the record.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/value.h"

struct TVLBasicInfo {
  std::vector<std::string> titles;
  // One value per title, then the record's "weight" when it is text, else "".
  std::vector<std::string> values;
};

TVLBasicInfo TVLBasicInfoOf(const base::Value& record);

// The (title, value) pairs to show: all but those whose value is "" or "未填写". Nothing
// before the first record (fewer than two values).
std::vector<std::pair<std::string, std::string>> TVLShownInfoRows(
    const std::vector<std::string>& titles, const std::vector<std::string>& values);

struct TVLInviteCount {
  long long count = 0;
  bool dot = false;
};

// "joinInvite" - "hiddenNum", plus one with the dot while the user has an open invitation
// ("isOnInvite" "1" or "3"); 0 without a dot before the record has arrived.
TVLInviteCount TVLInviteCountOf(const base::Value& record, bool arrived);
