// The standard collection layout: items flow left to right in lines, top to bottom, each
// section framed by its insets with an optional header above and footer below (as wide as the
// collection view, as tall as their reference sizes). Sizes and spacings come from the
// layout's properties or, per item and section, from a delegate that implements
// CollectionViewDelegateFlowLayout. Lines that are full are justified (the spare width is
// shared between the gaps); the last line of a section keeps the gaps of the full line above
// it (so columns line up), or the minimum spacing when the section has one line; an item alone
// on its line sits at the left inset. Items are centred vertically in their line.
// Only vertical scrolling is laid out. Main thread only.
#pragma once

#include <vector>

#include "platform/ui/lists/collection_view_layout.h"

namespace ui {

enum class CollectionViewScrollDirection { Vertical, Horizontal };

class CollectionViewFlowLayout : public CollectionViewLayout {
 public:
  // 50 x 50 by default.
  Size itemSize() const { return itemSize_; }
  void setItemSize(Size size);
  // Between lines (10 by default).
  double minimumLineSpacing() const { return lineSpacing_; }
  void setMinimumLineSpacing(double spacing);
  // Between items of a line (10 by default).
  double minimumInteritemSpacing() const { return interitemSpacing_; }
  void setMinimumInteritemSpacing(double spacing);
  EdgeInsets sectionInset() const { return sectionInset_; }
  void setSectionInset(const EdgeInsets& inset);
  // Only the heights count; zero means no header / footer.
  Size headerReferenceSize() const { return headerSize_; }
  void setHeaderReferenceSize(Size size);
  Size footerReferenceSize() const { return footerSize_; }
  void setFooterReferenceSize(Size size);
  // Kept for code that sets it; the layout is always vertical.
  CollectionViewScrollDirection scrollDirection() const { return direction_; }
  void setScrollDirection(CollectionViewScrollDirection direction) { direction_ = direction; }

  void prepareLayout() override;
  Size collectionViewContentSize() const override { return contentSize_; }
  std::vector<CollectionViewLayoutAttributes> layoutAttributesForElementsInRect(
      const Rect& rect) const override;
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(
      const IndexPath& indexPath) const override;
  std::optional<CollectionViewLayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
      const std::string& kind, const IndexPath& indexPath) const override;

 private:
  struct Section {
    std::vector<CollectionViewLayoutAttributes> items;
    std::optional<CollectionViewLayoutAttributes> header;
    std::optional<CollectionViewLayoutAttributes> footer;
    Rect frame;
  };

  Size itemSize_{50, 50};
  double lineSpacing_ = 10;
  double interitemSpacing_ = 10;
  EdgeInsets sectionInset_;
  Size headerSize_;
  Size footerSize_;
  CollectionViewScrollDirection direction_ = CollectionViewScrollDirection::Vertical;

  std::vector<Section> sections_;
  Size contentSize_;
};

}  // namespace ui
