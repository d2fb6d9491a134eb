#include "platform/ui/text/text_measurement.h"

#include "platform/ui/text/text_engine.h"

namespace ui {
namespace {

bool unbounded(double v) {
  return v <= 0 || v >= 1e6;
}

}  // namespace

Rect measureText(const AttributedString& text, Size size, StringDrawingOptions options) {
  detail::TextBlock block;
  block.text = &text;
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

Rect boundingRectWithSize(std::string_view text, Size size, StringDrawingOptions options,
                          const TextAttributes& attributes) {
  return measureText(AttributedString(text, attributes), size, options);
}

Size sizeWithAttributes(std::string_view text, const TextAttributes& attributes) {
  return measureText(AttributedString(text, attributes), Size{}, 0).size;
}

}  // namespace ui
