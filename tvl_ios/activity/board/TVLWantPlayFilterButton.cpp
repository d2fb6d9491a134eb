/*
 * Wires the board's filter drop-down to the shared filter grid. The grid reads its groups from
 * filterDataSource() and edits the shared selection array. A tap reloads the grid, reports the
 * selection and hides the drop-down; chips sit three to a row.
 */
#include "tvl_ios/activity/board/TVLWantPlayFilterButton.h"

#include <nlohmann/json.hpp>

#include "tvl_ios/activity/board/TVLWantPlayFilterGrid.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

constexpr double kGridHeight = 205;

}  // namespace

TVLWantPlayFilterButton::TVLWantPlayFilterButton(const ui::Rect& frame)
    : TVLFilterDropDown(frame),
      filterSelectedDict_(std::make_shared<base::Value>(base::Value::array())) {}

void TVLWantPlayFilterButton::setFilterSelectedDict(std::shared_ptr<base::Value> selection) {
  // A null pointer is replaced by a fresh null value, so the hooks can always dereference
  // filterSelectedDict_.
  filterSelectedDict_ = selection ? std::move(selection) : std::make_shared<base::Value>();
}

double TVLWantPlayFilterButton::initialGridHeight() const {
  return TVLScaledHeight(kGridHeight);
}

void TVLWantPlayFilterButton::registerGridViews(ui::CollectionView& grid) {
  TVLRegisterWantPlayFilterViews(grid);
}

void TVLWantPlayFilterButton::willShow() {
  // Reloads so the chips show the current selection each time the drop-down opens.
  if (collectionView()) collectionView()->reloadData();
}

TVLChipGridHooks TVLWantPlayFilterButton::gridHooks() {
  TVLChipGridHooks hooks = TVLWantPlayFilterGridHooks(
      [this]() -> const base::Value& { return filterDataSource(); },
      [this]() -> base::Value& { return *filterSelectedDict_; }, rgbColor(40, 40, 40),
      [this] {
        collectionView()->reloadData();
        reportChoice(*filterSelectedDict_);
        hide();
      });
  hooks.chipSize = [](const ui::IndexPath&) {
    // Example: a 375-point screen gives chips (375 - 41) / 3, about 111.3 points wide.
    return ui::Size{(TVLScreenSize().width - 41) / 3, 40};
  };
  return hooks;
}
