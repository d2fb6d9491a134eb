/*
 * Turns the profile record into the editor's draft, builds the save request's parameters back from
 * that draft, and parses the option lists from the options answer. fromRecord runs once per
 * screen. The job and salary codes stay unset until TVLProfileOptions::valueFor maps the shown
 * industry and salary texts onto entries of those lists.
 */
#include "tvl_ios/people/edit_profile/TVLEditProfileDraft.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/ui/text/NSString+JSON.h"

namespace {

std::string textOf(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  // A missing member or a non-text member gives the empty string, so a number stored under one of
  // these keys is dropped.
  return value.is_string() ? value.get<std::string>() : std::string();
}

// A code as sent: text as it is, a number as its digits; nothing else names an option.
std::optional<std::string> codeOf(const base::Value& value) {
  // Booleans, objects, arrays and null give nullopt, which valueFor then passes on as "no code".
  if (value.is_string() || value.is_number()) return base::stringValue(value);
  return std::nullopt;
}

}  // namespace

TVLEditProfileDraft TVLEditProfileDraft::fromRecord(const base::Value& record) {
  TVLEditProfileDraft draft;
  draft.avatarString = textOf(record, "userImg");
  draft.userName = textOf(record, "userName");
  draft.birthday = textOf(record, "birthday");
  const base::Value& height = base::member(record, "userHeight");
  // The height is the only field that also accepts a number: a numeric 172 becomes "172".
  if (height.is_string() || height.is_number()) draft.height = base::stringValue(height);
  // An absent height, or one stored as empty text, becomes "0", the draft's mark for no height.
  if (draft.height.empty()) draft.height = "0";
  draft.hometown = textOf(record, "hometown");
  draft.signature = textOf(record, "signature");
  draft.jobString = textOf(record, "job");
  draft.company = textOf(record, "company");
  draft.duties = textOf(record, "duties");
  draft.university = textOf(record, "university");
  draft.salaryString = textOf(record, "salary");
  draft.interest = textOf(record, "interest");
  draft.introduction = textOf(record, "personalNote");
  return draft;
}

std::vector<std::string> TVLEditProfileDraft::basicInfo() const {
  // A height of "172" shows as "172cm"; "0" shows as "" so the row falls back to its placeholder.
  std::string heightText = height == "0" ? "" : base::format("%@cm", base::Value(height));
  return {userName, birthday, heightText, hometown, signature};
}

base::Value TVLEditProfileDraft::updateParams(const std::string& userID,
                                              const std::vector<std::string>& imgs) const {
  return base::Value{
      {"userID", userID},
      {"imgs", toJSONData(base::Value(imgs)).value_or("[]")},
      {"userImg", avatarString},
      {"userName", userName},
      {"birthday", birthday},
      {"height", height},
      {"hometown", hometown},
      {"signature", signature},
      {"job", job.value_or("")},
      {"company", company},
      {"duties", duties},
      {"university", university},
      {"salary", salary.value_or("")},
      {"interest", interest},
      {"personalNote", introduction},
  };
}

TVLProfileOptions TVLProfileOptions::fromAnswer(const base::Value& data, const char* list) {
  TVLProfileOptions options;
  const base::Value& entries = base::member(data, list);
  // A missing list, or one that is not an array, gives empty options, which leaves the pickers
  // empty and valueFor always returning nullopt.
  if (!entries.is_array()) return options;
  for (const base::Value& entry : entries) {
    if (!entry.is_object()) continue;
    std::string desc = textOf(entry, "desc");
    // Every object entry adds its text, even an empty one, to both descs and entries_ together, so
    // the two stay index-aligned.
    options.descs.push_back(desc);
    options.entries_.emplace_back(std::move(desc), codeOf(base::member(entry, "value")));
  }
  return options;
}

std::optional<std::string> TVLProfileOptions::valueFor(const std::string& desc) const {
  for (const auto& [text, code] : entries_) {
    // The first matching text wins, so with duplicated texts the earlier code is used; a matching
    // entry without a usable code also gives nullopt.
    if (text == desc) return code;
  }
  return std::nullopt;
}
