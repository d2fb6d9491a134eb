/*
 * Builds row actions and picks their button colour: a colour set on the action wins, otherwise the
 * style decides.
 */
#include "platform/ui/lists/table_view_row_action.h"

namespace ui {

std::shared_ptr<TableViewRowAction> TableViewRowAction::rowActionWithStyle(
    TableViewRowActionStyle style, std::string title, Handler handler) {
  return std::make_shared<TableViewRowAction>(style, std::move(title), std::move(handler));
}

Color TableViewRowAction::backgroundColor() const {
  if (backgroundColor_) return *backgroundColor_;
  if (style_ == TableViewRowActionStyle::Normal) return Color(0.78, 0.78, 0.8);
  // Default and Destructive share one enum value, so every style other than Normal gets red.
  return Color(1, 59 / 255.0, 48 / 255.0);
}

}  // namespace ui
