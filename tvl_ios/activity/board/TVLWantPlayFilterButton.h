// The "筛选" control of the check-in board's bar and its drop-down grid (TVLFilterDropDown):
// one section per filter group ("性别筛选", then "排序"), an option chip per choice, the chosen
// one dark. A chip writes its display text into the owner's selection array (shared, edited in
// place), reloads, calls selectedItemBlock with the array and closes.
// Created with std::make_shared; main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "tvl_ios/ui/controls/TVLFilterDropDown.h"

class TVLWantPlayFilterButton : public TVLFilterDropDown {
 public:
  explicit TVLWantPlayFilterButton(const ui::Rect& frame);

  // filterDataSource() holds the groups: [{"key": group, "value": [{"key": display text,
  // "value": code}, ...]}, ...].
  // One {"key": group, "value": chosen display text} per group; the owner's array, edited here.
  const std::shared_ptr<base::Value>& filterSelectedDict() const { return filterSelectedDict_; }
  void setFilterSelectedDict(std::shared_ptr<base::Value> selection);

 protected:
  double initialGridHeight() const override;
  void registerGridViews(ui::CollectionView& grid) override;
  TVLChipGridHooks gridHooks() override;
  void willShow() override;

 private:
  std::shared_ptr<base::Value> filterSelectedDict_;
};
