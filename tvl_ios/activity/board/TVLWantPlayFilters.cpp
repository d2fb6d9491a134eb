/*
 * Builds the board's filter data as plain values. The groups pair each option's display text with
 * its code, while the default and every selection name one display text per group, by position.
 * Readers of a selection must therefore map texts back to codes themselves.
 */
#include "tvl_ios/activity/board/TVLWantPlayFilters.h"

#include <nlohmann/json.hpp>

namespace {

base::Value option(const char* text, const char* code) {
  return {{"key", text}, {"value", code}};
}

}  // namespace

base::Value TVLWantPlayFilterGroups() {
  base::Value sex = {{"key", "sex"}, {"value", base::Value::array()}};
  for (const auto& [text, code] : {std::pair{"全部", "-1"}, {"男", "0"}, {"女", "1"}}) {
    sex["value"].push_back(option(text, code));
  }
  base::Value type = {{"key", "type"}, {"value", base::Value::array()}};
  type["value"].push_back(option("按登录时间", "1"));
  type["value"].push_back(option("按距离远近", "2"));
  return base::Value::array({sex, type});
}

base::Value TVLWantPlayDefaultSelection() {
  base::Value sex = {{"key", "sex"}, {"value", "全部"}};
  base::Value type = {{"key", "type"}, {"value", "按登录时间"}};
  return base::Value::array({sex, type});
}

// Works on a copy and never changes the caller's value.
base::Value TVLWantPlaySelectionChoosing(const base::Value& selection, long section,
                                         const std::string& text) {
  base::Value chosen = selection;
  // A non-array selection or an out-of-range section comes back unchanged. For example, section 2
  // on the two-group default returns it as it is.
  if (!chosen.is_array() || section < 0 || static_cast<std::size_t>(section) >= chosen.size()) {
    return chosen;
  }
  base::Value& group = chosen[static_cast<std::size_t>(section)];
  // A group that is not an object is replaced by an empty one before "value" is set, so its "key"
  // is lost.
  if (!group.is_object()) group = base::Value::object();
  group["value"] = text;
  return chosen;
}
