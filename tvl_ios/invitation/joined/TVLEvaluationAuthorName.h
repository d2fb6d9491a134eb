// How a joined invitation's evaluation names its author when another user's invitations are
// seen: in full when the viewed user wrote it, else only the name's first composed character
// followed by "..." (so no half of a surrogate pair or an emoji ever shows).
#pragma once

#include <string>
#include <string_view>

#include "platform/base/value.h"

// The name `evaluation` shows: "evalUserName" in full when the evaluation's `authorKey` is
// present and, as text, equals `viewedUserID`; otherwise the masked name. A missing, non-text
// or empty name shows "".
std::string TVLEvaluationAuthorName(const base::Value& evaluation, std::string_view authorKey,
                                    std::string_view viewedUserID);
