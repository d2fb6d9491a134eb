// The small line drawings lists use: the disclosure chevron, the checkmark and the detail
// circle of table cell accessories. Internal to platform/ui.
// Thread-compatible.
#pragma once

#include "platform/ui/drawing/color.h"
#include "platform/ui/views/geometry.h"

namespace ui {
class GraphicsContext;
}

namespace ui::detail {

// A ">" filling `box`.
void drawChevron(GraphicsContext& context, const Rect& box, const Color& color);
// A tick filling `box`.
void drawCheckmark(GraphicsContext& context, const Rect& box, const Color& color);
// A circle inside `box` with an "i" stroke in its middle.
void drawDetailCircle(GraphicsContext& context, const Rect& box, const Color& color);

}  // namespace ui::detail
