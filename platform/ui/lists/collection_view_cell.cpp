/*
 * Builds the cell's view tree lazily. The content view is made in the constructor, but it and any
 * background views become subviews only once the cell has a shared owner, on the first hit test,
 * layout, move to a superview or contentView() call. After that point the background setters
 * insert late views at the right depth. Selection and highlight only show or hide the selected
 * background view, and layout stretches all three views over the bounds.
 */
#include "platform/ui/lists/collection_view_cell.h"

#include "platform/ui/views/view_slot.h"

namespace ui {

CollectionViewCell::CollectionViewCell(const Rect& frame)
    : CollectionReusableView(frame),
      contentView_(std::make_shared<View>(Rect(0, 0, frame.width(), frame.height()))) {
  contentView_->setOpaque(false);
  contentView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
}

void CollectionViewCell::ensureParts() {
  // Waits until sharedView() yields an owner; partsAdded_ keeps the subviews from being added
  // twice.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  // Insertion order sets depth: background at the bottom, selected background above it, content on
  // top.
  if (backgroundView_) addSubview(backgroundView_);
  if (selectedBackgroundView_) addSubview(selectedBackgroundView_);
  addSubview(contentView_);
  refreshSelectionLook();
}

const std::shared_ptr<View>& CollectionViewCell::contentView() {
  ensureParts();
  return contentView_;
}

std::shared_ptr<View> CollectionViewCell::hitTest(Point point, const Event* event) {
  ensureParts();
  return View::hitTest(point, event);
}

void CollectionViewCell::didMoveToSuperview() {
  ensureParts();
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(backgroundView_, std::move(view))) return;
  // Index 0 keeps a late background below everything; before the parts are added, ensureParts
  // places it instead.
  if (backgroundView_ && partsAdded_) insertSubview(backgroundView_, 0);
  setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
  if (!detail::replaceSlotView(selectedBackgroundView_, std::move(view))) return;
  if (selectedBackgroundView_ && partsAdded_) {
    insertSubviewBelow(selectedBackgroundView_, contentView_);
  }
  refreshSelectionLook();
  setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected) {
  selected_ = selected;
  refreshSelectionLook();
}

void CollectionViewCell::setHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  refreshSelectionLook();
}

void CollectionViewCell::refreshSelectionLook() {
  // Either state shows it, e.g. highlighted during a touch while not yet selected.
  if (selectedBackgroundView_) selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

void CollectionViewCell::layoutSubviews() {
  ensureParts();
  Rect b(0, 0, bounds().width(), bounds().height());
  contentView_->setFrame(b);
  if (backgroundView_) backgroundView_->setFrame(b);
  if (selectedBackgroundView_) selectedBackgroundView_->setFrame(b);
}

}  // namespace ui
