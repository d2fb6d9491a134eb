/*
 * PageControl keeps a page count and a current page, and the current page always stays in [0,
 * max(0, pages - 1)]. rectForPage places each dot around the centre of the bounds. drawRect draws
 * either the custom images or round fills at those places. endTrackingWithTouch steps one page
 * toward the tapped half and reports the change.
 */
#include "platform/ui/controls/page_control.h"

#include <algorithm>

#include "platform/ui/drawing/graphics_context.h"

namespace ui {

PageControl::PageControl() : PageControl(Rect()) {}

PageControl::PageControl(const Rect& frame) : Control(frame) {
  setOpaque(false);
}

void PageControl::setNumberOfPages(long pages) {
  pages_ = std::max(0L, pages);
  // The current page is clamped again when the count shrinks: 5 pages with current 4, set to 3
  // pages, gives current 2. Zero pages gives 0.
  current_ = std::clamp(current_, 0L, std::max(0L, pages_ - 1));
}

void PageControl::setCurrentPage(long page) {
  current_ = std::clamp(page, 0L, std::max(0L, pages_ - 1));
}

Color PageControl::pageIndicatorTintColor() const {
  return dotTint_.value_or(Color::colorWithWhite(1, 0.3));
}

Color PageControl::currentPageIndicatorTintColor() const {
  return currentDotTint_.value_or(Color::whiteColor());
}

Size PageControl::sizeForNumberOfPages(long pageCount) const {
  if (pageCount <= 0) return Size{0, 0};
  // The width is one dot, plus 16 for each further dot, plus 16 on each side: 3 pages give 7 + 32
  // + 32 = 71. The height is always 37.
  return Size{kDotDiameter + kDotSpacing * static_cast<double>(pageCount - 1) + 2 * kDotSpacing,
              37};
}

Rect PageControl::rectForPage(long page) const {
  Rect b = bounds();
  // The span runs from the first dot's left edge to the last dot's right edge (39 for 3 pages) and
  // is centred on midX. An index out of range still gets a rect on that line.
  double span = kDotDiameter + kDotSpacing * static_cast<double>(std::max(0L, pages_ - 1));
  double x = b.midX() - span / 2 + kDotSpacing * static_cast<double>(page);
  return Rect(x, b.midY() - kDotDiameter / 2, kDotDiameter, kDotDiameter);
}

void PageControl::endTrackingWithTouch(const Touch& touch, const Event* event) {
  Point p = touch.locationInView(this);
  if (!pointInside(p, event) || pages_ <= 1) return;
  // A tap on the left half goes back and one on the right goes forward, clamped to the ends, so a
  // tap past the first or last page changes nothing and sends nothing.
  long page = std::clamp(current_ + (p.x < bounds().midX() ? -1 : 1), 0L, pages_ - 1);
  if (page == current_) return;
  current_ = page;
  sendActionsForControlEvents(ControlEventValueChanged, event);
}

void PageControl::drawRect(GraphicsContext& context, const Rect& rect) const {
  if (pages_ == 0 || (pages_ == 1 && hidesForSinglePage_)) return;
  for (long page = 0; page < pages_; ++page) {
    bool current = page == current_;
    Rect dot = rectForPage(page);
    const std::shared_ptr<Image>& image = current ? currentDotImage_ : dotImage_;
    if (image) {
      Size s = image->size();
      context.drawImage(
          *image, Rect(dot.midX() - s.width / 2, dot.midY() - s.height / 2, s.width, s.height));
      continue;
    }
    // A corner radius of half the diameter makes each dot a circle.
    context.fillRect(dot, current ? currentPageIndicatorTintColor() : pageIndicatorTintColor(),
                     kDotDiameter / 2);
  }
}

}  // namespace ui
