// The "筛选" control of the invitations tab's bar and its drop-down panel of option chips
// (TVLFilterDropDown), one section per filter (TVLInvitationFliterReformer's sections), the last
// one folded away behind a "更多" footer until asked for. Opening always folds; a chip closes as
// well. A chip's choice is stored under its section's FilterType in filterSelectedDict, and
// selectedItemBlock hears the whole choice.
// Created with std::make_shared; main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "tvl_ios/ui/controls/TVLFilterDropDown.h"

inline constexpr char kTVLFilterCollectionViewCellIndentifer[] =
    "kTVLFilterCollectionViewCellIndentifer";
inline constexpr char kTVLFilterCollectionHeaderViewIndentifer[] =
    "kTVLFilterCollectionHeaderViewIndentifer";
inline constexpr char kTVLFilterCollectionFooterViewIndentifer[] =
    "kTVLFilterCollectionFooterViewIndentifer";

class TVLInvitationFilterButton : public TVLFilterDropDown {
 public:
  explicit TVLInvitationFilterButton(const ui::Rect& frame);

  // The sections shown now: all, or all but the last while folded.
  const base::Value& myDataSource() const { return *myDataSource_; }
  const base::Value& filterDefDict() const { return *filterDefDict_; }
  // Also makes the current choice a copy of `defaults`.
  void setFilterDefDict(const base::Value& defaults);
  const base::Value& filterSelectedDict() const { return *filterSelectedDict_; }

  bool isFold() const { return isFold_; }
  // Shows all sections or folds the last away, sizes the panel (85 points a section plus 155
  // folded, 125 open) and reloads it.
  void setIsFold(bool fold);

 protected:
  double initialGridHeight() const override;
  void registerGridViews(ui::CollectionView& grid) override;
  TVLChipGridHooks gridHooks() override;
  // Opening always folds.
  void willShow() override;

 private:
  const base::Value& section(long index) const;
  const base::Value& option(const ui::IndexPath& indexPath) const;
  // The section's FilterType, or null when it has none.
  const base::Value& choiceKey(long section) const;

  std::unique_ptr<base::Value> myDataSource_;
  std::unique_ptr<base::Value> filterDefDict_;
  std::unique_ptr<base::Value> filterSelectedDict_;
  bool isFold_ = false;
};
