// A button shown when the user swipes a table row to the left: a title, a style (red for
// destructive actions, grey for normal ones) or a colour of its own, and the handler called
// with the row's index path when it is tapped. Created with rowActionWithStyle.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/drawing/color.h"
#include "platform/ui/lists/index_path.h"

namespace ui {

enum class TableViewRowActionStyle { Default, Destructive = Default, Normal };

class TableViewRowAction {
 public:
  using Handler = std::function<void(const std::shared_ptr<TableViewRowAction>& action,
                                     const IndexPath& indexPath)>;

  static std::shared_ptr<TableViewRowAction> rowActionWithStyle(TableViewRowActionStyle style,
                                                                std::string title, Handler handler);

  TableViewRowAction(TableViewRowActionStyle style, std::string title, Handler handler)
      : style_(style), title_(std::move(title)), handler_(std::move(handler)) {}

  TableViewRowActionStyle style() const { return style_; }
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  // The style's colour unless one was set.
  Color backgroundColor() const;
  void setBackgroundColor(const Color& color) { backgroundColor_ = color; }
  const Handler& handler() const { return handler_; }

 private:
  TableViewRowActionStyle style_;
  std::string title_;
  Handler handler_;
  std::optional<Color> backgroundColor_;
};

}  // namespace ui
