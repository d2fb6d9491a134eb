// What a collection view asks of the objects that feed it: the data source (sections, items,
// cells, supplementary views, moving items), the delegate (selection, display; it is also the
// scroll view delegate) and, for a flow layout, the sizes and spacings per item and section.
// Optional operations return nullopt (or null) when not implemented.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/lists/collection_view_cell.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/scroll_view.h"

namespace ui {

class CollectionView;
class CollectionViewLayout;

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;

  virtual long numberOfItemsInSection(const std::shared_ptr<CollectionView>& collectionView,
                                      long section) = 0;
  // Usually a dequeued cell. A null cell is an inconsistency (an empty cell stands in).
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<CollectionView>& collectionView, const IndexPath& indexPath) = 0;

  // Default: 1.
  virtual std::optional<long> numberOfSectionsInCollectionView(
      const std::shared_ptr<CollectionView>& collectionView) {
    return std::nullopt;
  }
  // Asked for each supplementary view the layout places (headers and footers with a size);
  // usually a dequeued view. Null is an inconsistency.
  virtual std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
      const std::shared_ptr<CollectionView>& collectionView, const std::string& kind,
      const IndexPath& indexPath) {
    return nullptr;
  }
  // Default: true.
  virtual std::optional<bool> canMoveItemAtIndexPath(
      const std::shared_ptr<CollectionView>& collectionView, const IndexPath& indexPath) {
    return std::nullopt;
  }
  // An interactive movement ended with the item at a new place: move it in the data.
  virtual void moveItemAtIndexPath(const std::shared_ptr<CollectionView>& collectionView,
                                   const IndexPath& sourceIndexPath,
                                   const IndexPath& destinationIndexPath) {}
};

class CollectionViewDelegate : public ScrollViewDelegate {
 public:
  // Default: true.
  virtual std::optional<bool> shouldHighlightItemAtIndexPath(
      const std::shared_ptr<CollectionView>& collectionView, const IndexPath& indexPath) {
    return std::nullopt;
  }
  // Default: true.
  virtual std::optional<bool> shouldSelectItemAtIndexPath(
      const std::shared_ptr<CollectionView>& collectionView, const IndexPath& indexPath) {
    return std::nullopt;
  }
  virtual void didSelectItemAtIndexPath(const std::shared_ptr<CollectionView>& collectionView,
                                        const IndexPath& indexPath) {}
  virtual void didDeselectItemAtIndexPath(const std::shared_ptr<CollectionView>& collectionView,
                                          const IndexPath& indexPath) {}
  virtual void willDisplayCell(const std::shared_ptr<CollectionView>& collectionView,
                               const std::shared_ptr<CollectionViewCell>& cell,
                               const IndexPath& indexPath) {}
  virtual void didEndDisplayingCell(const std::shared_ptr<CollectionView>& collectionView,
                                    const std::shared_ptr<CollectionViewCell>& cell,
                                    const IndexPath& indexPath) {}
  // Where an item being moved may go when the finger is over `proposedIndexPath`.
  // Default: the proposed place.
  virtual std::optional<IndexPath> targetIndexPathForMoveFromItemAtIndexPath(
      const std::shared_ptr<CollectionView>& collectionView, const IndexPath& originalIndexPath,
      const IndexPath& proposedIndexPath) {
    return std::nullopt;
  }
};

// The flow layout asks its collection view's delegate these when it implements them; each
// answer overrides the layout's own property for that item or section.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
 public:
  virtual std::optional<Size> sizeForItemAtIndexPath(
      const std::shared_ptr<CollectionView>& collectionView,
      const std::shared_ptr<CollectionViewLayout>& layout, const IndexPath& indexPath) {
    return std::nullopt;
  }
  virtual std::optional<EdgeInsets> insetForSectionAtIndex(
      const std::shared_ptr<CollectionView>& collectionView,
      const std::shared_ptr<CollectionViewLayout>& layout, long section) {
    return std::nullopt;
  }
  virtual std::optional<double> minimumLineSpacingForSectionAtIndex(
      const std::shared_ptr<CollectionView>& collectionView,
      const std::shared_ptr<CollectionViewLayout>& layout, long section) {
    return std::nullopt;
  }
  virtual std::optional<double> minimumInteritemSpacingForSectionAtIndex(
      const std::shared_ptr<CollectionView>& collectionView,
      const std::shared_ptr<CollectionViewLayout>& layout, long section) {
    return std::nullopt;
  }
  virtual std::optional<Size> referenceSizeForHeaderInSection(
      const std::shared_ptr<CollectionView>& collectionView,
      const std::shared_ptr<CollectionViewLayout>& layout, long section) {
    return std::nullopt;
  }
  virtual std::optional<Size> referenceSizeForFooterInSection(
      const std::shared_ptr<CollectionView>& collectionView,
      const std::shared_ptr<CollectionViewLayout>& layout, long section) {
    return std::nullopt;
  }
};

}  // namespace ui
