// The label factory of hand-made layouts. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/controls/label.h"

// A clear label with `frame`, `font` and, when given, `textColor`. A frame lower than the
// font's line (ascender - descender) gets that height, rounded up.
std::shared_ptr<ui::Label> labelWithFrame(const ui::Rect& frame, const ui::Font& font,
                                          const std::optional<ui::Color>& textColor);
