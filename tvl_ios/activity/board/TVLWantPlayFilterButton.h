// The "筛选" control of the check-in board's bar and its drop-down grid: one section per filter
// group ("性别筛选", then "排序"), an option chip per choice, the chosen one dark. The grid sits
// in a dimming mask on the key window from the bar's bottom edge down, with a pointer under the
// control; mask, grid and pointer are built once, at the first layout in a superview while
// there is a key window, and leave with the control. A tap on "筛选" opens or closes; the dimmed
// area closes without a choice; a chip writes its display text into the owner's selection
// array (shared, edited in place), reloads, calls selectedItemBlock with the array and closes.
// Created with std::make_shared; main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_delegate.h"

class TVLWantPlayFilterButton : public ui::Control,
                                public ui::CollectionViewDataSource,
                                public ui::CollectionViewDelegateFlowLayout {
 public:
  using SelectedItemBlock = std::function<void(const base::Value& selection)>;

  explicit TVLWantPlayFilterButton(const ui::Rect& frame);
  ~TVLWantPlayFilterButton() override;

  // The groups: [{"key": group, "value": [{"key": display text, "value": code}, ...]}, ...].
  const base::Value& filterDataSource() const { return *filterDataSource_; }
  void setFilterDataSource(const base::Value& groups);
  // One {"key": group, "value": chosen display text} per group; the owner's array, edited here.
  const std::shared_ptr<base::Value>& filterSelectedDict() const { return filterSelectedDict_; }
  void setFilterSelectedDict(std::shared_ptr<base::Value> selection);
  void setSelectedItemBlock(SelectedItemBlock block) { selectedItemBlock_ = std::move(block); }

  bool isOpen() const { return isOpen_; }
  void show();
  void hide();

  // Null until built.
  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
  const std::shared_ptr<ui::Button>& maskView() const { return maskView_; }
  const std::shared_ptr<ui::ImageView>& filterSlider() const { return filterSlider_; }
  // The "筛选" face over the control.
  const std::shared_ptr<ui::Button>& button() const { return button_; }

  void layoutSubviews() override;
  void didMoveToSuperview() override;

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

 private:
  void filterAction();
  void buildDropDown();
  const base::Value& option(const ui::IndexPath& indexPath) const;

  std::unique_ptr<base::Value> filterDataSource_;
  std::shared_ptr<base::Value> filterSelectedDict_;
  SelectedItemBlock selectedItemBlock_;
  bool isOpen_ = false;
  bool buttonAdded_ = false;
  std::shared_ptr<ui::Button> button_;
  std::shared_ptr<ui::CollectionView> collectionView_;
  std::shared_ptr<ui::Button> maskView_;
  std::shared_ptr<ui::ImageView> filterSlider_;
};
