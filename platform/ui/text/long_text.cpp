#include "platform/ui/text/long_text.h"

#include <algorithm>
#include <limits>

#include "platform/ui/text/text_column.h"

namespace ui {

namespace {
constexpr size_t kWidthsKept = 2;
}  // namespace

struct LongText::Wrapped {
  double width = 0;
  std::unique_ptr<detail::TextColumn> column;
};

LongText::LongText(std::string text, const Font& font, const Color& color,
                   std::vector<TextSpan> spans)
    : text_(std::move(text)), font_(font), color_(color), spans_(std::move(spans)) {}

LongText::~LongText() = default;

detail::TextColumn& LongText::columnFor(double width) {
  auto found = std::find_if(columns_.begin(), columns_.end(),
                            [width](const Wrapped& w) { return w.width == width; });
  if (found == columns_.end()) {
    if (columns_.size() >= kWidthsKept) columns_.pop_back();
    Wrapped made{width, std::make_unique<detail::TextColumn>()};
    made.column->setText(text_, spans_);
    made.column->setStyle(font_, TextAlignment::Natural, width);
    made.column->setColor(color_);
    columns_.insert(columns_.begin(), std::move(made));
    return *columns_.front().column;
  }
  std::rotate(columns_.begin(), found, found + 1);
  return *columns_.front().column;
}

Size LongText::sizeForWidth(double width) {
  detail::TextColumn& column = columnFor(width);
  // All of it, so that what shows it is exactly as tall as its lines: a height estimated in
  // part would leave a stretch blank or cut off, and one corrected as it is laid out would
  // move what is in sight. Laying it out again later finds the engine's remembered layouts.
  column.measure(0, std::numeric_limits<double>::infinity());
  return Size{column.width(), column.height()};
}

double LongText::layOut(double width, double top, double bottom, double anchor) {
  return columnFor(width).measure(top, bottom, anchor);
}

void LongText::draw(GraphicsContext& context, double width, double boxWidth, Point origin,
                    double top, double bottom) {
  columnFor(width).draw(context, origin, top, bottom, boxWidth);
}

}  // namespace ui
