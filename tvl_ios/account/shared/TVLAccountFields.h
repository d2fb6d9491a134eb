// The parts the account screens share: their height scale, the form field with its left icon
// and bottom line, and the text-length refusal of their fields. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_field.h"
#include "platform/ui/views/range.h"

// A borderless field on a clear background: font 14 in RGB(43, 43, 54), a clear button while
// editing, `iconName` as a 57-point-wide left view always shown, and a 0.5-point grey line
// along its bottom from x 57.
std::shared_ptr<ui::TextField> TVLMakeAccountField(const ui::Rect& frame,
                                                   const std::string& placeholder,
                                                   const std::string& iconName,
                                                   ui::KeyboardType keyboard);

// Whether replacing `range` of `text` with `replacement` leaves at most `maxUnits` UTF-16 units.
bool TVLFitsLength(const std::string& text, ui::Range range, const std::string& replacement,
                   std::size_t maxUnits);

// The dark full-width button of the recovery screens ("下一步", "确  认"): 45 high at `top`,
// 28 points in from both sides, a white 16-point title.
std::shared_ptr<ui::Button> TVLMakeAccountButton(const std::string& title, double top);

// A full-width label at `top` with centred text of as many lines as it needs.
std::shared_ptr<ui::Label> TVLMakeCentredLabel(const std::string& text, double top, double height,
                                               const ui::Font& font, const ui::Color& color);

// The main button of the activation screens: 45 high at `top`, 28 points in from both sides,
// corner radius 4, a white 16-point title on green 7/206/111.
std::shared_ptr<ui::Button> TVLMakeOutcomeButton(const std::string& title, double top);
