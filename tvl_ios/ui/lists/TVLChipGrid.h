// A grid of choice chips under section titles, as the filter drop-downs, the check-in board's
// filter page and the city list show one: the data source and flow layout of its collection
// view, written once. The owner registers the views, keeps the grid (a collection view holds its
// data source and delegate weakly) and describes what the grid shows with hooks. Every title is
// as wide as the screen and 45 points high. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_delegate.h"

struct TVLChipGridHooks {
  // The reuse identifiers registered for the chip cell, the section title and the section
  // footer (empty: the grid has none).
  std::string chipIdentifier;
  std::string titleIdentifier;
  std::string footerIdentifier;
  // Unset: one section.
  std::function<long()> sectionCount;
  std::function<long(long section)> chipCount;
  std::function<void(ui::CollectionViewCell& chip, const ui::IndexPath& place)> fillChip;
  std::function<void(ui::CollectionReusableView& title, long section)> fillTitle;
  std::function<ui::Size(const ui::IndexPath& place)> chipSize;
  // A tap on a chip.
  std::function<void(const ui::IndexPath& place)> chose;
  // With a footer: fills it, and its height (screen-wide).
  std::function<void(ui::CollectionReusableView& footer, long section)> fillFooter;
  std::function<double(long section)> footerHeight;
};

class TVLChipGrid : public ui::CollectionViewDataSource,
                    public ui::CollectionViewDelegateFlowLayout {
 public:
  explicit TVLChipGrid(TVLChipGridHooks hooks) : hooks_(std::move(hooks)) {}

  long numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>& collectionView,
                              long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const ui::IndexPath& indexPath) override;
  std::optional<long> numberOfSectionsInCollectionView(
      const std::shared_ptr<ui::CollectionView>& collectionView) override;
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(
      const std::shared_ptr<ui::CollectionView>& collectionView, const std::string& kind,
      const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                                const ui::IndexPath& indexPath) override;
  std::optional<ui::Size> sizeForItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const std::shared_ptr<ui::CollectionViewLayout>& layout,
      const ui::IndexPath& indexPath) override;
  std::optional<ui::Size> referenceSizeForHeaderInSection(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const std::shared_ptr<ui::CollectionViewLayout>& layout, long section) override;
  std::optional<ui::Size> referenceSizeForFooterInSection(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const std::shared_ptr<ui::CollectionViewLayout>& layout, long section) override;

 private:
  TVLChipGridHooks hooks_;
};
