// Colours from and to text. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/drawing/color.h"

// "#RRGGBB", "0XRRGGBB" or "RRGGBB" (any case, white space around) as an opaque colour; black
// for anything else.
ui::Color colorWithHexString(std::string_view text);

// "[r,g,b,a]" with the components times 255 (truncated) and the alpha as "%f"; "" for none.
std::string stringWithColor(const std::optional<ui::Color>& color);
