// The profile editor's working copy: the texts taken once from the user's profile record, the
// option codes found for the shown industry and salary, and the parameters a save sends.
// A text comes from the record only when the record holds text there; the height is decimal
// text, "0" for none. Plain values; main thread only, like the editor.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/value.h"

struct TVLEditProfileDraft {
  static TVLEditProfileDraft fromRecord(const base::Value& record);

  std::string avatarString;
  std::string userName;
  std::string birthday;
  std::string height = "0";
  std::string hometown;
  std::string signature;
  std::string jobString;
  std::string company;
  std::string duties;
  std::string university;
  std::string salaryString;
  std::string interest;
  std::string introduction;
  // The codes of the chosen industry and salary; unset until the options answer names them.
  std::optional<std::string> job;
  std::optional<std::string> salary;

  // The basic section's five texts: nickname, birthday, height ("" for "0", else "%@cm"),
  // hometown, signature.
  std::vector<std::string> basicInfo() const;

  // The update request's parameters for `userID`, with the stored photo addresses `imgs` in
  // their order on screen.
  base::Value updateParams(const std::string& userID, const std::vector<std::string>& imgs) const;
};

// One option list of the options answer ("job" or "salary"): its display texts in order, and
// the code of the entry showing `desc` (nullopt when none does). Entries that are no
// dictionary are skipped; a code may be text or a number (sent as its digits).
struct TVLProfileOptions {
  static TVLProfileOptions fromAnswer(const base::Value& data, const char* list);

  std::vector<std::string> descs;
  std::optional<std::string> valueFor(const std::string& desc) const;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> entries_;
};
