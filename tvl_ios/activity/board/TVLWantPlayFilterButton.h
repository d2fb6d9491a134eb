// The "筛选" control of the check-in board's bar and its drop-down grid (TVLFilterDropDown):
// one section per filter group ("性别筛选", then "排序"), an option chip per choice, the chosen
// one dark. A chip writes its display text into the owner's selection array (shared, edited in
// place), reloads, calls selectedItemBlock with the array and closes.
// Created with std::make_shared; main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/value.h"
#include "tvl_ios/ui/controls/TVLFilterDropDown.h"

class TVLWantPlayFilterButton : public TVLFilterDropDown {
 public:
  using SelectedItemBlock = std::function<void(const base::Value& selection)>;

  explicit TVLWantPlayFilterButton(const ui::Rect& frame);

  // The groups: [{"key": group, "value": [{"key": display text, "value": code}, ...]}, ...].
  const base::Value& filterDataSource() const { return *filterDataSource_; }
  void setFilterDataSource(const base::Value& groups);
  // One {"key": group, "value": chosen display text} per group; the owner's array, edited here.
  const std::shared_ptr<base::Value>& filterSelectedDict() const { return filterSelectedDict_; }
  void setFilterSelectedDict(std::shared_ptr<base::Value> selection);
  void setSelectedItemBlock(SelectedItemBlock block) { selectedItemBlock_ = std::move(block); }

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

 protected:
  double initialGridHeight() const override;
  void registerGridViews(ui::CollectionView& grid) override;
  void willShow() override;

 private:
  const base::Value& option(const ui::IndexPath& indexPath) const;

  std::unique_ptr<base::Value> filterDataSource_;
  std::shared_ptr<base::Value> filterSelectedDict_;
  SelectedItemBlock selectedItemBlock_;
};
