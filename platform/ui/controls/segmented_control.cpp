/*
 * SegmentedControl keeps its segments in a vector, and selected_ is moved with each insert and
 * removal so it keeps naming the same segment. widths() shares the bounds' width among the
 * segments; rectForSegmentAtIndex, segmentAtPoint, tracking and drawing all build on it. A touch
 * must begin and end on the same enabled segment to change the selection. drawRect fills the
 * selected segment, draws dividers and contents, and strokes the border last.
 */
#include "platform/ui/controls/segmented_control.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/text_engine.h"
#include "platform/ui/text/text_measurement.h"

namespace ui {
namespace {

constexpr double kSegmentedControlHeight = 29;
constexpr double kCornerRadius = 4;
constexpr double kTitlePadding = 12;

}  // namespace

SegmentedControl::SegmentedControl() : Control(Rect(0, 0, 0, kSegmentedControlHeight)) {
  setOpaque(false);
}

SegmentedControl::SegmentedControl(const std::vector<std::string>& titles) : SegmentedControl() {
  for (const std::string& title : titles)
    insert(Segment{title, nullptr, 0, true}, numberOfSegments());
  // The control is sized to fit its titles once they are all inserted.
  setBounds(Rect(Point{}, sizeThatFits(Size{})));
}

void SegmentedControl::insert(Segment segment, long index) {
  index = std::clamp(index, 0L, numberOfSegments());
  segments_.insert(segments_.begin() + index, std::move(segment));
  // A selection at or after the insert point shifts up: with selected 2, inserting at 1 gives 3,
  // while inserting at 3 leaves it at 2.
  if (selected_ != kNoSegment && selected_ >= index) ++selected_;
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, long index, bool) {
  insert(Segment{title, nullptr, 0, true}, index);
}

void SegmentedControl::insertSegmentWithImage(std::shared_ptr<Image> image, long index, bool) {
  insert(Segment{"", std::move(image), 0, true}, index);
}

void SegmentedControl::removeSegmentAtIndex(long index, bool) {
  if (!valid(index)) return;
  segments_.erase(segments_.begin() + index);
  // Removing the selected segment clears the selection; a later selection moves down one.
  if (selected_ == index) {
    selected_ = kNoSegment;
  } else if (selected_ > index) {
    --selected_;
  }
}

void SegmentedControl::removeAllSegments() {
  segments_.clear();
  selected_ = kNoSegment;
}

void SegmentedControl::setTitle(const std::string& title, long segment) {
  if (!valid(segment)) return;
  segments_[segment].title = title;
  // A segment shows a title or an image, never both, so setting one clears the other.
  segments_[segment].image = nullptr;
}

std::string SegmentedControl::titleForSegmentAtIndex(long segment) const {
  return valid(segment) ? segments_[segment].title : "";
}

void SegmentedControl::setImage(std::shared_ptr<Image> image, long segment) {
  if (!valid(segment)) return;
  segments_[segment].image = std::move(image);
  segments_[segment].title.clear();
}

std::shared_ptr<Image> SegmentedControl::imageForSegmentAtIndex(long segment) const {
  return valid(segment) ? segments_[segment].image : nullptr;
}

void SegmentedControl::setWidth(double width, long segment) {
  // Negative widths are stored as 0, which marks the segment as flexible.
  if (valid(segment)) segments_[segment].width = std::max(0.0, width);
}

double SegmentedControl::widthForSegmentAtIndex(long segment) const {
  return valid(segment) ? segments_[segment].width : 0;
}

void SegmentedControl::setEnabled(bool enabled, long segment) {
  if (valid(segment)) segments_[segment].enabled = enabled;
}

bool SegmentedControl::isEnabledForSegmentAtIndex(long segment) const {
  return valid(segment) && segments_[segment].enabled;
}

void SegmentedControl::setSelectedSegmentIndex(long index) {
  selected_ = valid(index) ? index : kNoSegment;
}

void SegmentedControl::setTitleTextAttributes(const TextAttributes& attributes,
                                              ControlState state) {
  titleAttributes_[state] = attributes;
}

TextAttributes SegmentedControl::titleTextAttributesForState(ControlState state) const {
  auto it = titleAttributes_.find(state);
  return it == titleAttributes_.end() ? TextAttributes{} : it->second;
}

std::vector<double> SegmentedControl::widths(double total) const {
  std::vector<double> out;
  double fixed = 0;
  long flexible = 0;
  for (const Segment& s : segments_) {
    fixed += s.width;
    flexible += s.width <= 0;
  }
  // Flexible segments split what the fixed widths leave. Total 300 with widths 100, 0 and 0 gives
  // 100 to each flexible one. If the fixed widths exceed the total, flexible segments get 0.
  double share = flexible > 0 ? std::max(0.0, total - fixed) / flexible : 0;
  for (const Segment& s : segments_) out.push_back(s.width > 0 ? s.width : share);
  return out;
}

Rect SegmentedControl::rectForSegmentAtIndex(long segment) const {
  if (!valid(segment)) return Rect();
  Rect b = bounds();
  std::vector<double> w = widths(b.width());
  double x = b.minX();
  // Each segment starts where the widths of all the segments before it end.
  for (long i = 0; i < segment; ++i) x += w[i];
  return Rect(x, b.minY(), w[segment], b.height());
}

long SegmentedControl::segmentAtPoint(Point point) const {
  for (long i = 0; i < numberOfSegments(); ++i) {
    // The first segment whose rect holds the point wins; each call recomputes the widths for every
    // segment.
    if (rectForSegmentAtIndex(i).contains(point)) return i;
  }
  return kNoSegment;
}

Size SegmentedControl::sizeThatFits(Size) const {
  TextAttributes attributes = titleTextAttributesForState(ControlStateNormal);
  // Without a font for the normal state, titles are measured in the 13-point system font, the same
  // one drawRect falls back to.
  if (!attributeValue<Font>(attributes, FontAttributeName)) {
    attributes[FontAttributeName] = Font::systemFontOfSize(13);
  }
  double widest = 0;
  for (const Segment& s : segments_) {
    double w = s.image ? s.image->size().width : sizeWithAttributes(s.title, attributes).width;
    // A flexible segment needs its content plus 12 on each side; a fixed one needs its own width.
    widest = std::max(widest, s.width > 0 ? s.width : w + 2 * kTitlePadding);
  }
  // Every segment is sized to the widest: titles 40 and 60 wide give 84 each, so the control is
  // 168 wide.
  return Size{std::ceil(widest * numberOfSegments()), kSegmentedControlHeight};
}

bool SegmentedControl::beginTrackingWithTouch(const Touch& touch, const Event*) {
  touched_ = segmentAtPoint(touch.locationInView(this));
  // Returns false when the touch is on no segment (kNoSegment is not valid) or on a disabled one.
  return isEnabledForSegmentAtIndex(touched_);
}

void SegmentedControl::endTrackingWithTouch(const Touch& touch, const Event* event) {
  long segment = segmentAtPoint(touch.locationInView(this));
  long began = touched_;
  // touched_ is cleared before any early return, so no touch leaves it set.
  touched_ = kNoSegment;
  if (segment != began || !isEnabledForSegmentAtIndex(segment)) return;
  // Tapping the selected segment again sends nothing unless the control is momentary.
  if (segment == selected_ && !momentary_) return;
  selected_ = segment;
  sendActionsForControlEvents(ControlEventValueChanged, event);
}

void SegmentedControl::drawRect(GraphicsContext& context, const Rect& rect) const {
  Color tint = tintColor();
  // A disabled control draws everything at 40% of the tint's alpha.
  if (!isEnabled()) tint = tint.colorWithAlphaComponent(tint.alpha() * 0.4);
  for (long i = 0; i < numberOfSegments(); ++i) {
    const Segment& s = segments_[i];
    Rect r = rectForSegmentAtIndex(i);
    // A momentary control never shows a selection.
    bool selected = i == selected_ && !momentary_;
    if (selected) {
      context.save();
      // The fill is clipped to the control's rounded outline, so only the end segments get rounded
      // corners.
      context.clipToRect(rect, kCornerRadius);
      context.fillRect(r, tint);
      context.restore();
    }
    // A 1-point divider sits at the left edge of every segment after the first.
    if (i > 0) context.fillRect(Rect(r.minX(), r.minY(), 1, r.height()), tint);
    if (s.image) {
      Size size = s.image->size();
      context.drawImage(
          *s.image,
          Rect(r.midX() - size.width / 2, r.midY() - size.height / 2, size.width, size.height),
          selected ? std::optional<Color>(Color::whiteColor()) : std::nullopt);
      continue;
    }
    TextAttributes attributes = titleTextAttributesForState(ControlStateNormal);
    if (selected) {
      // Selected-state attributes override the normal ones key by key; keys they lack keep the
      // normal values.
      for (const auto& [name, value] : titleTextAttributesForState(ControlStateSelected)) {
        attributes[name] = value;
      }
    }
    AttributedString title(s.title);
    detail::TextBlock block;
    block.text = &title;
    const Font* font = attributeValue<Font>(attributes, FontAttributeName);
    block.font = font ? *font : Font::systemFontOfSize(13);
    const Color* color = attributeValue<Color>(attributes, ForegroundColorAttributeName);
    // Without a set colour, titles are white on the selected fill and tint-coloured elsewhere.
    block.color = color ? *color : (selected ? Color::whiteColor() : tint);
    // A disabled segment's title is set to alpha 0.4 outright, not scaled from its colour's alpha.
    if (!s.enabled) block.color = block.color.colorWithAlphaComponent(0.4);
    block.alignment = TextAlignment::Center;
    block.width = r.width();
    block.numberOfLines = 1;
    block.lineBreakMode = LineBreakMode::ByTruncatingTail;
    // The title is centred vertically by the font's line height.
    context.drawText(block, Point{r.minX(), r.midY() - block.font.lineHeight() / 2});
  }
  context.strokeRect(rect, tint, 1, kCornerRadius);
}

}  // namespace ui
