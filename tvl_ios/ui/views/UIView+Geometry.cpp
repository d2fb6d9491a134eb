/*
 * Most edge and size setters copy the frame, change one field through changeFrame, and write the
 * whole frame back, so every field they do not name keeps its value. The centre setters go through
 * the view's centre instead. The animated forms run the same change inside an animation block. The
 * add helpers read a value and set the sum, never animated. The rectFor helpers build rectangles
 * from the frame, in the superview's coordinates, except the centred one, which uses the view's
 * own bounds.
 */
#include "tvl_ios/ui/views/UIView+Geometry.h"

namespace {

constexpr double kGeometryAnimationDuration = 0.3;

template <class Change>
void changeFrame(ui::View& view, Change change) {
  ui::Rect frame = view.frame();
  // Copying, changing and setting the frame as a whole keeps the other origin and size fields as
  // they were.
  change(frame);
  view.setFrame(frame);
}

// The change, inside a 0.3-second view animation when `animated`.
template <class Change>
void changeFrame(ui::View& view, bool animated, Change change) {
  if (!animated) {
    changeFrame(view, change);
    return;
  }
  // The same read-modify-write runs inside the animation block, so the frame's other fields are
  // read when the block runs.
  ui::View::animateWithDuration(kGeometryAnimationDuration, [&] { changeFrame(view, change); });
}

}  // namespace

double top(const ui::View& view) {
  return view.frame().origin.y;
}

void setTop(ui::View& view, double top) {
  changeFrame(view, [&](ui::Rect& f) { f.origin.y = top; });
}

double bottom(const ui::View& view) {
  return view.frame().origin.y + view.frame().size.height;
}

void setBottom(ui::View& view, double bottom) {
  // Moves the view so that its bottom edge lands on the value while its height is kept: a height
  // of 40 and a bottom of 100 give an origin y of 60.
  changeFrame(view, [&](ui::Rect& f) { f.origin.y = bottom - f.size.height; });
}

double left(const ui::View& view) {
  return view.frame().origin.x;
}

void setLeft(ui::View& view, double left) {
  changeFrame(view, [&](ui::Rect& f) { f.origin.x = left; });
}

double right(const ui::View& view) {
  return view.frame().origin.x + view.frame().size.width;
}

void setRight(ui::View& view, double right) {
  // A width of 50 and a right edge of 300 give an origin x of 250.
  changeFrame(view, [&](ui::Rect& f) { f.origin.x = right - f.size.width; });
}

double centerX(const ui::View& view) {
  return view.center().x;
}

void setCenterX(ui::View& view, double centerX) {
  // Setting the centre moves the view without changing its size; the other centre coordinate is
  // kept.
  view.setCenter({centerX, view.center().y});
}

double centerY(const ui::View& view) {
  return view.center().y;
}

void setCenterY(ui::View& view, double centerY) {
  view.setCenter({view.center().x, centerY});
}

double width(const ui::View& view) {
  return view.frame().size.width;
}

void setWidth(ui::View& view, double width, bool animated) {
  changeFrame(view, animated, [&](ui::Rect& f) { f.size.width = width; });
}

double height(const ui::View& view) {
  return view.frame().size.height;
}

void setHeight(ui::View& view, double height, bool animated) {
  changeFrame(view, animated, [&](ui::Rect& f) { f.size.height = height; });
}

double originX(const ui::View& view) {
  return left(view);
}

void setOriginX(ui::View& view, double x, bool animated) {
  changeFrame(view, animated, [&](ui::Rect& f) { f.origin.x = x; });
}

double originY(const ui::View& view) {
  return top(view);
}

void setOriginY(ui::View& view, double y, bool animated) {
  changeFrame(view, animated, [&](ui::Rect& f) { f.origin.y = y; });
}

ui::Size size(const ui::View& view) {
  return view.frame().size;
}

void setSize(ui::View& view, ui::Size size, bool animated) {
  changeFrame(view, animated, [&](ui::Rect& f) { f.size = size; });
}

ui::Point origin(const ui::View& view) {
  return view.frame().origin;
}

void setOrigin(ui::View& view, ui::Point origin, bool animated) {
  changeFrame(view, animated, [&](ui::Rect& f) { f.origin = origin; });
}

void addWidth(ui::View& view, double amount) {
  // The amount may be negative: a width of 100 plus -20 gives 80.
  setWidth(view, width(view) + amount);
}

void addHeight(ui::View& view, double amount) {
  setHeight(view, height(view) + amount);
}

void addOriginX(ui::View& view, double amount) {
  setOriginX(view, originX(view) + amount);
}

void addOriginY(ui::View& view, double amount) {
  setOriginY(view, originY(view) + amount);
}

ui::Point originTopRight(const ui::View& view) {
  return {right(view), top(view)};
}

ui::Point originBottomLeft(const ui::View& view) {
  return {left(view), bottom(view)};
}

ui::Point originBottomRight(const ui::View& view) {
  return {right(view), bottom(view)};
}

ui::Rect rectForAddViewTop(const ui::View& view, double height, double offset) {
  // The strip ends `offset` points above the view: a top of 50, a height of 30 and an offset of 5
  // give a y of 15.
  return {left(view), top(view) - height - offset, width(view), height};
}

ui::Rect rectForAddViewBottom(const ui::View& view, double height, double offset) {
  return {left(view), bottom(view) + offset, width(view), height};
}

ui::Rect rectForAddViewLeft(const ui::View& view, double width, double offset) {
  // A left edge of 100, a width of 40 and an offset of 10 give an x of 50.
  return {left(view) - width - offset, top(view), width, height(view)};
}

ui::Rect rectForAddViewRight(const ui::View& view, double width, double offset) {
  return {right(view) + offset, top(view), width, height(view)};
}

ui::Rect rectForCenterofSize(const ui::View& view, ui::Size size) {
  const ui::Rect bounds = view.bounds();
  // Uses bounds, not frame, so the result is in the view's own coordinates: bounds of 200 by 100
  // and a size of 40 by 20 give (80, 40, 40, 20).
  return {bounds.midX() - size.width / 2, bounds.midY() - size.height / 2, size.width, size.height};
}

std::shared_ptr<ui::View> viewWithTag2(ui::View& view, long tag) {
  // Hands the search to the view's own viewWithTag.
  return view.viewWithTag(tag);
}

// Takes the view unnamed and has an empty body.
void cancelSubviewImageDownload(ui::View&) {}

void cancelSubviewImageDownloadinView(ui::View& view) {
  // Each subview gets the hook before its own subtree is walked, depth first. The recursion ends
  // at views with no subviews.
  for (const std::shared_ptr<ui::View>& subview : view.subviews()) {
    cancelSubviewImageDownload(*subview);
    cancelSubviewImageDownloadinView(*subview);
  }
}
