/*
 * Sets up a detail::TextBlock from a size and the drawing options, has the shared text engine
 * measure it, and returns the needed size as a rectangle at the origin. Attributed and plain text
 * both go through measure. sizeWithAttributes is boundingRectWithSize with an empty size and no
 * options.
 */
#include "platform/ui/text/text_measurement.h"

#include "platform/ui/text/text_engine.h"

namespace ui {
namespace {

bool unbounded(double v) {
  // Zero, negative and very large limits all mean no limit: 0 and 2e6 count as unbounded, while
  // 300 does not.
  return v <= 0 || v >= 1e6;
}

// Measures the text the block is given.
Rect measure(detail::TextBlock block, Size size, StringDrawingOptions options) {
  if (options & StringDrawingUsesLineFragmentOrigin) {
    block.width = unbounded(size.width) ? -1 : size.width;
    block.maxHeight = unbounded(size.height) ? -1 : size.height;
  } else {
    block.wraps = false;
  }
  Size needed = detail::TextEngine::shared().measure(block);
  if (!(options & StringDrawingUsesLineFragmentOrigin) && !unbounded(size.width) &&
      needed.width > size.width) {
    needed.width = size.width;
  }
  return Rect(Point{}, needed);
}

}  // namespace

Rect measureText(const AttributedString& text, Size size, StringDrawingOptions options) {
  detail::TextBlock block;
  block.text = &text;
  return measure(block, size, options);
}

Rect boundingRectWithSize(std::string_view text, Size size, StringDrawingOptions options,
                          const TextAttributes& attributes) {
  // Plain text is read only as far as it is measured.
  detail::TextBlock block;
  block.plainText = text;
  block.plainAttributes = &attributes;
  return measure(block, size, options);
}

Size sizeWithAttributes(std::string_view text, const TextAttributes& attributes) {
  return boundingRectWithSize(text, Size{}, 0, attributes).size;
}

}  // namespace ui
