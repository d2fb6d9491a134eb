/*
 * Picks how an evaluation names its author: the full name when its author field matches the viewed
 * user, otherwise a one-character mask.
 */
#include "tvl_ios/invitation/joined/TVLEvaluationAuthorName.h"

#include <nlohmann/json.hpp>

#include "platform/base/composed_characters.h"
#include "platform/base/value_readers.h"

std::string TVLEvaluationAuthorName(const base::Value& evaluation, std::string_view authorKey,
                                    std::string_view viewedUserID) {
  const base::Value& name = base::member(evaluation, "evalUserName");
  if (!name.is_string() || name.get<std::string>().empty()) return "";
  const base::Value& author = base::member(evaluation, authorKey);
  // The author field must be present, and its text form is compared.
  bool byViewedUser = !author.is_null() && base::stringValue(author) == viewedUserID;
  if (byViewedUser) return name.get<std::string>();
  // Cutting by composed character keeps a whole first glyph, such as an emoji, before "...".
  return base::composedCharacterPrefix(name.get<std::string>(), 1) + "...";
}
