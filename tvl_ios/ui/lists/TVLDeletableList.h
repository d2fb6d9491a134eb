// What the lists a user deletes rows from share:
//   - TVLDeleteSwipe, the rows' swipe delegate: only a right-to-left swipe starts, and it
//     reveals one "删除" button (the picture "delete_comment" above the title, red 251/94/94,
//     border transition, the area as high as the row) that a swipe past three times its width
//     also triggers. Its tap or the long swipe hands the row to the list's delete block, which
//     asks no confirmation;
//   - the list table: grouped, without separators;
//   - the delete press: the swiped record out of the list, its row sliding away.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/table_view.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLDeleteSwipe : public kits::SwipeTableCellDelegate,
                       public std::enable_shared_from_this<TVLDeleteSwipe> {
 public:
  using CellBlock = std::function<void(const std::shared_ptr<kits::SwipeTableCell>& cell)>;

  static constexpr double kExpansionThreshold = 3.0;
  static constexpr double kButtonPadding = 15;

  // `deleteItem` gets the swiped row.
  static std::shared_ptr<TVLDeleteSwipe> create(CellBlock deleteItem);
  explicit TVLDeleteSwipe(CellBlock deleteItem);

  std::optional<bool> canSwipe(const std::shared_ptr<kits::SwipeTableCell>& cell,
                               kits::SwipeDirection direction) override;
  // The "删除" button for a right-to-left swipe, none for the other side.
  std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>> swipeButtonsForDirection(
      const std::shared_ptr<kits::SwipeTableCell>& cell, kits::SwipeDirection direction,
      kits::SwipeSettings& swipeSettings, kits::SwipeExpansionSettings& expansionSettings) override;

 private:
  CellBlock deleteItem_;
};

// The list table of a personal list: grouped, without separators, `frame`, `screen` as its
// data source and delegate (weakly).
std::shared_ptr<TVLRefreshTableView> TVLPersonalListTable(
    const ui::Rect& frame, std::weak_ptr<ui::TableViewDataSource> dataSource,
    std::weak_ptr<ui::TableViewDelegate> delegate);

// The delete press: takes the record at `indexPath` out of `rows` (the array of its section)
// and removes its row with the left-slide animation, in one update. Nothing changes, and
// nullopt comes back, when `rows` is null or has no such row.
std::optional<base::Value> TVLTakeRecordAt(ui::TableView& table, base::Value* rows,
                                           const ui::IndexPath& indexPath);
