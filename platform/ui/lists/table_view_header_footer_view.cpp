/*
 * Gives a table section header or footer its look and layout: the constructor builds the content
 * view and text label and applies the plain look, and ensureParts adds them as subviews on the
 * first content-view access, hit test, superview move or layout after the view is shared.
 * setGroupedLook switches fonts, colours and background, and layoutSubviews uses the same flag to
 * choose where the label goes.
 */
#include "platform/ui/lists/table_view_header_footer_view.h"

#include "platform/ui/views/view_slot.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

constexpr double kTableViewHeaderFooterViewMargin = 15;
const Color kPlainBar(0.97, 0.97, 0.97);
const Color kGroupedTitle(0.43, 0.43, 0.45);

}  // namespace

// The initial frame is 320 by 22 points; the table resizes it.
TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : View(Rect(0, 0, 320, 22)),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>()),
      textLabel_(std::make_shared<Label>()) {
  contentView_->setOpaque(false);
  contentView_->addSubview(textLabel_);
  // Starts with the plain look, so a view that is never told otherwise gets the light bar and bold
  // black title.
  setGroupedLook(false);
}

TableViewHeaderFooterView::~TableViewHeaderFooterView() = default;

void TableViewHeaderFooterView::ensureParts() {
  // Subviews can only be added once sharedView() returns the owning pointer, so this returns early
  // until then and runs the body at most once.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  // The background is added first so it sits under the content view.
  if (backgroundView_) addSubview(backgroundView_);
  addSubview(contentView_);
}

const std::shared_ptr<View>& TableViewHeaderFooterView::contentView() {
  ensureParts();
  return contentView_;
}

std::shared_ptr<View> TableViewHeaderFooterView::hitTest(Point point, const Event* event) {
  ensureParts();
  return View::hitTest(point, event);
}

void TableViewHeaderFooterView::didMoveToSuperview() {
  ensureParts();
}

void TableViewHeaderFooterView::setBackgroundView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(backgroundView_, std::move(view))) return;
  // Before the parts are added, ensureParts adds the background itself; afterwards it goes in at
  // index 0, behind the content view.
  if (backgroundView_ && partsAdded_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void TableViewHeaderFooterView::setGroupedLook(bool grouped) {
  grouped_ = grouped;
  if (grouped) {
    setBackgroundColor(Color::clearColor());
    textLabel_->setFont(Font::systemFontOfSize(13));
    textLabel_->setTextColor(kGroupedTitle);
  } else {
    setBackgroundColor(kPlainBar);
    textLabel_->setFont(Font::boldSystemFontOfSize(14));
    textLabel_->setTextColor(Color::blackColor());
  }
  setNeedsLayout();
}

void TableViewHeaderFooterView::layoutSubviews() {
  ensureParts();
  Rect b(0, 0, bounds().width(), bounds().height());
  if (backgroundView_) backgroundView_->setFrame(b);
  contentView_->setFrame(b);
  // Both sides keep a 15-point margin, so a 320-wide view gives a 290-wide label, and a view
  // narrower than 30 gives 0.
  double width = std::max(0.0, b.width() - 2 * kTableViewHeaderFooterViewMargin);
  if (!grouped_) {
    textLabel_->setFrame(Rect(kTableViewHeaderFooterViewMargin, 0, width, b.height()));
    return;
  }
  // In the grouped look the label is one line tall and 6 points above the bottom, so with a line
  // height of 15.5 and a height of 38 it is 16 tall at y 16; a view too short for this pins the
  // label to y 0 and clips its height.
  double line = std::ceil(textLabel_->font().lineHeight());
  double y = std::max(0.0, b.height() - line - 6);
  textLabel_->setFrame(
      Rect(kTableViewHeaderFooterViewMargin, y, width, std::min(line, b.height())));
}

}  // namespace ui
