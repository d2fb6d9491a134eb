// What a table view asks of the objects that feed it: the data source (sections, rows, cells,
// titles, editing) and the delegate (heights, header and footer views, selection, display,
// row actions; it is also the table's scroll view delegate). Optional operations return
// nullopt (or null) when not implemented, and the table's default applies.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/lists/table_view_row_action.h"

namespace ui {

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;

  virtual long numberOfRowsInSection(const std::shared_ptr<TableView>& tableView, long section) = 0;
  // Usually a dequeued cell. A null cell is an inconsistency (an empty cell stands in).
  virtual std::shared_ptr<TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath) = 0;

  // Default: 1.
  virtual std::optional<long> numberOfSectionsInTableView(
      const std::shared_ptr<TableView>& tableView) {
    return std::nullopt;
  }
  // Titles shown in standard header and footer views.
  virtual std::optional<std::string> titleForHeaderInSection(
      const std::shared_ptr<TableView>& tableView, long section) {
    return std::nullopt;
  }
  virtual std::optional<std::string> titleForFooterInSection(
      const std::shared_ptr<TableView>& tableView, long section) {
    return std::nullopt;
  }
  // True offers the swipe-to-delete action (unless the delegate gives row actions).
  // Default: false.
  virtual std::optional<bool> canEditRowAtIndexPath(const std::shared_ptr<TableView>& tableView,
                                                    const IndexPath& indexPath) {
    return std::nullopt;
  }
  // The swipe-to-delete action was tapped.
  virtual void commitEditingStyle(const std::shared_ptr<TableView>& tableView,
                                  TableViewCellEditingStyle editingStyle,
                                  const IndexPath& indexPath) {}
};

class TableViewDelegate : public ScrollViewDelegate {
 public:
  // Default: the table's rowHeight. Negative heights count as 0.
  virtual std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<TableView>& tableView,
                                                        const IndexPath& indexPath) {
    return std::nullopt;
  }
  // Default: see TableView::sectionHeaderHeight. In a grouped table 0 also means the default,
  // as on the phone (0.01 stands for "none").
  virtual std::optional<double> heightForHeaderInSection(
      const std::shared_ptr<TableView>& tableView, long section) {
    return std::nullopt;
  }
  virtual std::optional<double> heightForFooterInSection(
      const std::shared_ptr<TableView>& tableView, long section) {
    return std::nullopt;
  }
  // Asked when the header comes on screen; null: the standard view for the title, if any.
  virtual std::shared_ptr<View> viewForHeaderInSection(const std::shared_ptr<TableView>& tableView,
                                                       long section) {
    return nullptr;
  }
  virtual std::shared_ptr<View> viewForFooterInSection(const std::shared_ptr<TableView>& tableView,
                                                       long section) {
    return nullptr;
  }

  virtual void willDisplayCell(const std::shared_ptr<TableView>& tableView,
                               const std::shared_ptr<TableViewCell>& cell,
                               const IndexPath& indexPath) {}
  virtual void didEndDisplayingCell(const std::shared_ptr<TableView>& tableView,
                                    const std::shared_ptr<TableViewCell>& cell,
                                    const IndexPath& indexPath) {}

  // Default: true.
  virtual std::optional<bool> shouldHighlightRowAtIndexPath(
      const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath) {
    return std::nullopt;
  }
  virtual void didSelectRowAtIndexPath(const std::shared_ptr<TableView>& tableView,
                                       const IndexPath& indexPath) {}
  virtual void didDeselectRowAtIndexPath(const std::shared_ptr<TableView>& tableView,
                                         const IndexPath& indexPath) {}

  // The buttons a left swipe on the row reveals, first on the right.
  virtual std::optional<std::vector<std::shared_ptr<TableViewRowAction>>>
  editActionsForRowAtIndexPath(const std::shared_ptr<TableView>& tableView,
                               const IndexPath& indexPath) {
    return std::nullopt;
  }
  // Default: Delete for rows the data source lets edit.
  virtual std::optional<TableViewCellEditingStyle> editingStyleForRowAtIndexPath(
      const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath) {
    return std::nullopt;
  }
  // Default: "删除".
  virtual std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(
      const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath) {
    return std::nullopt;
  }
};

}  // namespace ui
