// Where a collection view's items and supplementary views (section headers and footers) go.
// A layout computes attributes (frame, kind, index path) from the collection view's counts and
// answers by rectangle or by index path; the collection view makes views only for the
// attributes inside its visible bounds. Subclass it (the flow layout is the standard one).
// Layouts are created with std::make_shared; a layout belongs to one collection view, which it
// holds weakly. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/lists/index_path.h"
#include "platform/ui/views/geometry.h"

namespace ui {

class CollectionView;

enum class CollectionElementCategory { Cell, SupplementaryView };

// The kinds of supplementary views the flow layout makes.
inline constexpr char CollectionElementKindSectionHeader[] = "CollectionElementKindSectionHeader";
inline constexpr char CollectionElementKindSectionFooter[] = "CollectionElementKindSectionFooter";

struct CollectionViewLayoutAttributes {
  IndexPath indexPath;
  Rect frame;
  CollectionElementCategory representedElementCategory = CollectionElementCategory::Cell;
  // Empty for cells.
  std::string representedElementKind;
  long zIndex = 0;

  bool operator==(const CollectionViewLayoutAttributes&) const = default;
};

class CollectionViewLayout : public std::enable_shared_from_this<CollectionViewLayout> {
 public:
  CollectionViewLayout() = default;
  virtual ~CollectionViewLayout() = default;

  CollectionViewLayout(const CollectionViewLayout&) = delete;
  CollectionViewLayout& operator=(const CollectionViewLayout&) = delete;

  std::shared_ptr<CollectionView> collectionView() const { return collectionView_.lock(); }

  // Called before the layout is read after it was invalidated (data or size changes).
  virtual void prepareLayout() {}
  virtual Size collectionViewContentSize() const = 0;
  virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
      const Rect& rect) const = 0;
  virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const IndexPath& indexPath) const = 0;
  virtual std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
      const std::string& kind, const IndexPath& indexPath) const = 0;
  // Whether the collection view's bounds becoming `newBounds` needs a new layout. Default: when
  // the width differs from the width the layout was last prepared at.
  virtual bool shouldInvalidateLayoutForBoundsChange(const Rect& newBounds) const;
  // The item being dragged follows the finger: its attributes centred on `position`.
  virtual CollectionViewLayoutAttributes layoutAttributesForInteractivelyMovingItemAtIndexPath(
      const IndexPath& indexPath, Point position) const;

  // Makes the collection view prepare and read the layout again at its next layout pass.
  void invalidateLayout();
  bool isValid() const { return valid_; }

 private:
  friend class CollectionView;

  std::weak_ptr<CollectionView> collectionView_;
  bool valid_ = false;
  Rect preparedBounds_;
};

}  // namespace ui
