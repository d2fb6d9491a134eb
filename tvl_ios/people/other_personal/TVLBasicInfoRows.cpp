/*
 * Reads a profile record into parallel title and value lists, picks the rows worth showing, and
 * computes the invitation count. Values are taken in kInfoFields order, so index i of titles
 * always matches index i of values. One extra value, the record's "weight" text, is appended after
 * the nine, and TVLShownInfoRows always leaves that last value out.
 */
#include "tvl_ios/people/other_personal/TVLBasicInfoRows.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/saturating.h"
#include "platform/base/value_readers.h"

namespace {

struct InfoField {
  const char* title;
  const char* key;
};

// The order here sets the row order on the page and the title/value pairing; both lists are built
// from this one table.
constexpr InfoField kInfoFields[] = {
    {"行业", "job"},        {"职务", "duties"},   {"公司", "company"},
    {"学校", "university"}, {"月薪", "salary"},   {"身高", "userHeight"},
    {"来自", "hometown"},   {"爱好", "interest"}, {"个人简介", "personalNote"},
};

std::string fieldText(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : "";
}

}  // namespace

TVLBasicInfo TVLBasicInfoOf(const base::Value& record) {
  TVLBasicInfo info;
  for (const InfoField& field : kInfoFields) {
    info.titles.emplace_back(field.title);
    // The height always carries its unit, so that row is never dropped.
    info.values.push_back(std::string(field.key) == "userHeight"
                              ? base::format("%@cm", base::member(record, field.key))
                              : fieldText(record, field.key));
  }
  // This tenth value has no title, and TVLShownInfoRows stops one short of the end, so it never
  // appears as a row.
  info.values.push_back(fieldText(record, "weight"));
  return info;
}

std::vector<std::pair<std::string, std::string>> TVLShownInfoRows(
    const std::vector<std::string>& titles, const std::vector<std::string>& values) {
  std::vector<std::pair<std::string, std::string>> rows;
  if (values.size() < 2) return rows;
  // The loop stops at the shorter of titles and values minus one. With 10 values and 9 titles, i
  // runs from 0 to 8, so every title is paired and the trailing weight is skipped.
  for (size_t i = 0; i + 1 < values.size() && i < titles.size(); ++i) {
    if (values[i].empty() || values[i] == "未填写") continue;
    rows.emplace_back(titles[i], values[i]);
  }
  return rows;
}

TVLInviteCount TVLInviteCountOf(const base::Value& record, bool arrived) {
  if (!arrived) return {};
  // The state is compared as formatted text, so a record holding it as text or as a number still
  // matches when it formats to "1" or "3".
  const std::string state = base::format("%@", base::member(record, "isOnInvite"));
  const bool open = state == "1" || state == "3";
  // Saturating arithmetic keeps very large or negative counts from overflowing. For example,
  // joinInvite 5, hiddenNum 2 and isOnInvite "3" give 4 with the dot, while isOnInvite "0" gives 3
  // without it.
  const long long joined = base::saturatingSub(base::longLongValue(record, "joinInvite"),
                                               base::longLongValue(record, "hiddenNum"));
  return {open ? base::saturatingAdd(joined, 1) : joined, open};
}
