/*
 * Lays out the cell's root and finds the cell's centre in root coordinates. It then drives a Drag
 * there by `distance` along x and lifts it. A null cell does nothing.
 */
#include "platform/driving/kits/cell_swipe.h"

#include "platform/driving/ui/lists.h"
#include "platform/kits/swipe/swipe_table_cell.h"

namespace kits::driving {

void swipeCell(const std::shared_ptr<SwipeTableCell>& cell, double distance,
               base::ManualClock* clock) {
  if (!cell) return;
  std::shared_ptr<ui::View> root = cell->rootView();
  root->layoutIfNeeded();
  ui::Rect inRoot = cell->convertRectToView(cell->bounds(), root.get());
  ui::driving::Drag drag(root, inRoot.center(), clock);
  drag.moveBy(ui::Point{distance, 0});
  drag.end();
}

}  // namespace kits::driving
