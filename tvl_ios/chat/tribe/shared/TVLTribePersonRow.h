// What the tribe screens' person rows share: the occupation line and the name's width.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/value.h"

// "job · duties" when both are present, not empty and not null; else the one that is ("job"
// first); else "".
std::string TVLSocialInfoText(const base::Value& record);
// The one-line width of `text` in the system font of `fontSize`, at most 18 points high, taken up
// to the next whole point.
double TVLTribeNameWidth(std::string_view text, double fontSize);
// `key` of `record` when it is text, else "".
std::string TVLTextOrEmpty(const base::Value& record, const char* key);
