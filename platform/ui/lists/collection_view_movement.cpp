// The collection's interactive move: the moved item follows a point, the others make room, and
// the data source hears of the move when it ends.
#include "platform/ui/lists/collection_view.h"

#include "platform/ui/lists/list_cells.h"

namespace ui {

// Maps a data place to where it shows mid-move: close the original slot, then open one at the
// target. E.g. original (0,1), target (0,3): data (0,2) shows at (0,1), (0,3) at (0,2), and (0,4)
// stays at (0,4).
IndexPath CollectionView::shownPlace(const IndexPath& data, const Movement& m) const {
  if (data == m.original) return m.target;
  IndexPath p = data;
  if (p.section == m.original.section && p.row > m.original.row) --p.row;
  if (p.section == m.target.section && p.row >= m.target.row) ++p.row;
  return p;
}

// Inverse of shownPlace: close the target slot, then reopen the original one. For the same
// movement, shown (0,1) maps back to data (0,2) and shown (0,3) to (0,1).
IndexPath CollectionView::dataPlace(const IndexPath& shown, const Movement& m) const {
  if (shown == m.target) return m.original;
  IndexPath p = shown;
  if (p.section == m.target.section && p.row > m.target.row) --p.row;
  if (p.section == m.original.section && p.row >= m.original.row) ++p.row;
  return p;
}

bool CollectionView::beginInteractiveMovementForItemAtIndexPath(const IndexPath& indexPath) {
  tile();
  if (moving_ || !itemExists(indexPath)) return false;
  std::shared_ptr<CollectionView> self = sharedCollection();
  if (auto ds = dataSource()) {
    if (!ds->canMoveItemAtIndexPath(self, indexPath).value_or(true)) return false;
  }
  std::optional<CollectionViewLayoutAttributes> a =
      layout_->layoutAttributesForItemAtIndexPath(indexPath);
  if (!a) return false;
  if (pressed_) touchesCancelled({}, nullptr);
  moving_ = Movement{indexPath, indexPath, a->frame.center()};
  tile();
  return true;
}

void CollectionView::moveTo(const IndexPath& target) {
  Movement before = *moving_;
  Movement after = before;
  after.target = target;
  auto to = [&](const IndexPath& shown) -> std::optional<IndexPath> {
    // Composes the maps: old shown place back to data under the old target, then forward under the
    // new target. Cells and selection thus jump straight from old to new shown places.
    return shownPlace(dataPlace(shown, before), after);
  };
  auto cells = detail::remapCells(cells_, to, [](const IndexPath&, const auto&) {});
  selected_ = detail::remapSelection(selected_, to);
  cells_ = std::move(cells);
  moving_ = after;
  // Only marks the layout stale; the caller tiles afterwards.
  layout_->valid_ = false;
}

void CollectionView::updateInteractiveMovementTargetPosition(Point targetPosition) {
  if (!moving_) return;
  moving_->position = targetPosition;
  std::optional<IndexPath> proposed = indexPathForItemAtPoint(targetPosition);
  if (proposed && *proposed != moving_->target) {
    IndexPath target = *proposed;
    if (auto d = delegate()) {
      target = d->targetIndexPathForMoveFromItemAtIndexPath(sharedCollection(), moving_->original,
                                                            *proposed)
                   .value_or(target);
    }
    // In another section the row may be one past its count, because the item would be added there;
    // within the item's current section the last valid row is count-1.
    bool valid = target.section >= 0 && target.section < static_cast<long>(counts_.size()) &&
                 target.row >= 0 &&
                 target.row < numberOfItemsInSection(target.section) +
                                  (target.section != moving_->target.section);
    if (valid && target != moving_->target) moveTo(target);
  }
  tile();
}

void CollectionView::endInteractiveMovement() {
  if (!moving_) return;
  // Holds a strong reference across the data source callback and the tile that follows.
  std::shared_ptr<View> keep = sharedView();
  Movement m = *moving_;
  moving_.reset();
  // The views are already at their new places; the data follows.
  if (m.target != m.original) {
    // counts_ is adjusted before the data source hears of the move, so the counts already match
    // the moved data; the views stay put since they already show that order.
    --counts_[m.original.section];
    ++counts_[m.target.section];
    if (auto ds = dataSource()) ds->moveItemAtIndexPath(sharedCollection(), m.original, m.target);
  }
  layout_->valid_ = false;
  tile();
}

void CollectionView::cancelInteractiveMovement() {
  if (!moving_) return;
  Movement m = *moving_;
  // Maps shown places straight back to data places, undoing every moveTo of this movement at once.
  auto to = [&](const IndexPath& shown) -> std::optional<IndexPath> { return dataPlace(shown, m); };
  auto cells = detail::remapCells(cells_, to, [](const IndexPath&, const auto&) {});
  selected_ = detail::remapSelection(selected_, to);
  cells_ = std::move(cells);
  moving_.reset();
  layout_->valid_ = false;
  tile();
}

}  // namespace ui
