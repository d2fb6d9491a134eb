// The "筛选" control of a bar and its drop-down grid of option chips: the face over the
// control, and a white flow-layout grid in a dimming mask on the key window from the bar's
// bottom edge down, with a pointer under the control. Mask, grid and pointer are built once, at
// the first layout in a superview while there is a key window, and leave with the control. A
// tap on the face opens or closes; the dimmed area closes without a choice. Subclasses describe
// the grid (TVLChipGrid), register its views and fill it at each opening.
// Created with std::make_shared; main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/control.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/collection_view.h"
#include "tvl_ios/ui/lists/TVLChipGrid.h"

class TVLFilterDropDown : public ui::Control {
 public:
  // Hears the whole choice after a tap on a chip.
  using SelectedItemBlock = std::function<void(const base::Value& choice)>;

  ~TVLFilterDropDown() override;

  // What the grid offers: an array (anything else counts as an empty one).
  const base::Value& filterDataSource() const { return *filterDataSource_; }
  void setFilterDataSource(const base::Value& options);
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

 protected:
  explicit TVLFilterDropDown(const ui::Rect& frame);

  // The grid's height when it is built.
  virtual double initialGridHeight() const = 0;
  virtual void registerGridViews(ui::CollectionView& grid) = 0;
  // What the grid shows and what a tap on a chip does; asked once, when the grid is built.
  virtual TVLChipGridHooks gridHooks() = 0;
  // At each opening, after building and before the mask shows: fill the grid.
  virtual void willShow() = 0;

  // Hands `choice` to the selected-item block, when there is one.
  void reportChoice(const base::Value& choice) const;

 private:
  void filterAction();
  void buildDropDown();

  bool isOpen_ = false;
  bool buttonAdded_ = false;
  std::shared_ptr<ui::Button> button_;
  std::shared_ptr<ui::CollectionView> collectionView_;
  std::shared_ptr<TVLChipGrid> grid_;
  std::unique_ptr<base::Value> filterDataSource_;
  SelectedItemBlock selectedItemBlock_;
  std::shared_ptr<ui::Button> maskView_;
  std::shared_ptr<ui::ImageView> filterSlider_;
};
