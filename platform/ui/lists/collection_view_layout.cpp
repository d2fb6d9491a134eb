/*
 * Default layout behaviour: a bounds change needs a new layout only when the width changes, the
 * dragged item's attributes follow the finger, and invalidation marks the layout stale and
 * requests a layout pass.
 */
#include "platform/ui/lists/collection_view_layout.h"

#include "platform/ui/lists/collection_view.h"

namespace ui {

bool CollectionViewLayout::shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const {
  return preparedBounds_.width() != newBounds.width();
}

CollectionViewLayoutAttributes
CollectionViewLayout::layoutAttributesForInteractivelyMovingItemAtIndexPath(
    const IndexPath& indexPath, Point position) const {
  CollectionViewLayoutAttributes attributes;
  // For an unknown index path the attributes stay default, so the frame has zero size and sits on
  // the point.
  if (auto found = layoutAttributesForItemAtIndexPath(indexPath)) attributes = *found;
  attributes.indexPath = indexPath;
  Size size = attributes.frame.size;
  attributes.frame =
      Rect(position.x - size.width / 2, position.y - size.height / 2, size.width, size.height);
  attributes.zIndex = 1;
  return attributes;
}

void CollectionViewLayout::invalidateLayout() {
  valid_ = false;
  if (auto view = collectionView()) view->setNeedsLayout();
}

}  // namespace ui
