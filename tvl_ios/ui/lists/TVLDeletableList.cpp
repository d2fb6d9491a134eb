/*
 * Helpers for personal lists whose rows can be deleted. TVLDeleteSwipe, as a swipe delegate,
 * offers one delete button on right-to-left swipes and calls its block with the swiped cell.
 * TVLPersonalListTable builds the grouped, separator-free table. TVLTakeRecordAt removes one
 * record from the JSON rows and animates its row away.
 */
#include "tvl_ios/ui/lists/TVLDeletableList.h"

#include <nlohmann/json.hpp>

#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

std::shared_ptr<TVLDeleteSwipe> TVLDeleteSwipe::create(CellBlock deleteItem) {
  return std::make_shared<TVLDeleteSwipe>(std::move(deleteItem));
}

TVLDeleteSwipe::TVLDeleteSwipe(CellBlock deleteItem) : deleteItem_(std::move(deleteItem)) {}

std::optional<bool> TVLDeleteSwipe::canSwipe(const std::shared_ptr<kits::SwipeTableCell>&,
                                             kits::SwipeDirection direction) {
  // Only right-to-left swipes open the cell.
  return direction == kits::SwipeDirection::RightToLeft;
}

std::optional<std::vector<std::shared_ptr<kits::SwipeButton>>>
TVLDeleteSwipe::swipeButtonsForDirection(const std::shared_ptr<kits::SwipeTableCell>&,
                                         kits::SwipeDirection direction,
                                         kits::SwipeSettings& swipeSettings,
                                         kits::SwipeExpansionSettings& expansionSettings) {
  // Any other direction gets an empty button list.
  if (direction != kits::SwipeDirection::RightToLeft) {
    return std::vector<std::shared_ptr<kits::SwipeButton>>{};
  }
  // Border transition with no top or bottom margin. A swipe past kExpansionThreshold expands
  // button 0, the only one, without filling the cell on trigger.
  swipeSettings.transition = kits::SwipeTransition::Border;
  swipeSettings.topMargin = 0;
  swipeSettings.bottomMargin = 0;
  expansionSettings.buttonIndex = 0;
  expansionSettings.threshold = kExpansionThreshold;
  expansionSettings.fillOnTrigger = false;
  // The block is read when the button fires, from a delegate that may be gone by then.
  std::weak_ptr<TVLDeleteSwipe> weak = weak_from_this();
  auto button = kits::SwipeButton::buttonWithTitle(
      "删除", ui::Image::imageNamed("delete_comment"), rgbColor(251, 94, 94), kButtonPadding,
      [weak](const std::shared_ptr<kits::SwipeTableCell>& cell) {
        if (auto self = weak.lock(); self && self->deleteItem_) self->deleteItem_(cell);
        // The callback reports true whether or not a delete block ran.
        return true;
      });
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  button->centerIconOverText();
  return std::vector<std::shared_ptr<kits::SwipeButton>>{button};
}

std::shared_ptr<TVLRefreshTableView> TVLPersonalListTable(
    const ui::Rect& frame, std::weak_ptr<ui::TableViewDataSource> dataSource,
    std::weak_ptr<ui::TableViewDelegate> delegate) {
  // Grouped style with no separators; data source and delegate are handed on as weak pointers.
  auto table = std::make_shared<TVLRefreshTableView>(frame, ui::TableViewStyle::Grouped);
  table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  table->setDataSource(std::move(dataSource));
  table->setDelegate(std::move(delegate));
  return table;
}

std::optional<base::Value> TVLTakeRecordAt(ui::TableView& table, base::Value* rows,
                                           const ui::IndexPath& indexPath) {
  // A null or non-array rows value, or a row outside 0..size-1, returns nothing and leaves the
  // table untouched. With 3 rows, row 2 is taken and row 3 is refused.
  if (!rows || !rows->is_array() || indexPath.row < 0 ||
      indexPath.row >= static_cast<long>(rows->size())) {
    return std::nullopt;
  }
  // The record is moved out and then erased, so rows is one shorter before the table deletes the
  // row. The data source's count must already match when endUpdates applies the deletion.
  base::Value record = std::move((*rows)[indexPath.row]);
  rows->erase(rows->begin() + indexPath.row);
  table.beginUpdates();
  table.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Left);
  table.endUpdates();
  return record;
}
