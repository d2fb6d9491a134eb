// How much room text needs, measured with pango and the system font, so that "the height the
// text needs at this width" is the height the renderer will draw. Thread-safe.
#pragma once

#include <string_view>

#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/views/geometry.h"

namespace ui {

// The rectangle `text` needs inside `size`, origin (0, 0):
// - with StringDrawingUsesLineFragmentOrigin the text wraps at size.width (at word boundaries,
//   breaking a word that is longer than a line) and the height is that of all its lines, or of
//   the lines that fit when size.height bounds it (at least one line);
// - without it the text is measured as one line per paragraph, no wider than size.width.
// A width or height <= 0 or >= 1e6 is unbounded. Runs without a font use the 17-point system
// font. Sizes are not rounded; callers round up as they need.
Rect measureText(const AttributedString& text, Size size, StringDrawingOptions options);

// The same for plain text with one set of attributes.
Rect boundingRectWithSize(std::string_view text, Size size, StringDrawingOptions options,
                          const TextAttributes& attributes);

// The size of `text` on one line per paragraph.
Size sizeWithAttributes(std::string_view text, const TextAttributes& attributes);

}  // namespace ui
