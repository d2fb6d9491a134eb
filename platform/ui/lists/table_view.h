// A scrolling list of rows in sections, plain (section headers stay at the top while their
// section scrolls under them) or grouped. Only the rows inside the visible bounds have cells:
// they are asked of the data source as they come on screen (after the row counts and heights
// are known) and put into a reuse pool by identifier as they leave it. Changes go through
// reloadData or through row and section updates (animations end at once); an update whose
// counts do not match the data source is reported as an inconsistency (see inconsistency.h)
// and the table reloads. A change that makes the content shorter than the offset reaches
// brings the offset back to the content's end. A tap on a row selects it; a left swipe shows the
// row's actions.
//
// The data source and delegate are held weakly; the delegate is also the scroll view delegate.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/lists/index_path.h"
#include "platform/ui/lists/list_update.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_layout.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/lists/table_view_header_footer_view.h"

namespace ui {

class Button;
class SwipeGestureRecognizer;

enum class TableViewStyle { Plain, Grouped };
enum class TableViewCellSeparatorStyle { None, SingleLine, SingleLineEtched };
// Accepted by the update operations; every change ends at once here.
enum class TableViewRowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };
enum class TableViewScrollPosition { None, Top, Middle, Bottom };

class TableView : public ScrollView {
 public:
  using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;
  using HeaderFooterFactory = std::function<std::shared_ptr<TableViewHeaderFooterView>()>;

  TableView();
  explicit TableView(const Rect& frame, TableViewStyle style = TableViewStyle::Plain);
  ~TableView() override;

  TableViewStyle style() const { return style_; }

  std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
  // The table loads its data at its next layout (or when asked for rows or cells).
  void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

  // --- Appearance.
  // Used when the delegate gives no height (44 by default).
  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double height);
  // The header and footer heights used when the delegate gives none: in a plain table only
  // sections with a title get one (22 by default); in a grouped table every section does (18 by
  // default, at least 38 with a title).
  double sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(double height);
  double sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(double height);
  TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(TableViewCellSeparatorStyle style);
  const Color& separatorColor() const { return separatorColor_; }
  void setSeparatorColor(const Color& color);
  // Left and right insets of the row separators (15 on the left by default); a cell's own
  // inset wins. Grouped tables draw the last row's separator across the whole width.
  EdgeInsets separatorInset() const { return separatorInset_; }
  void setSeparatorInset(const EdgeInsets& inset);
  // Above the first section / below the last; the table sets their width and position and
  // keeps their height.
  const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
  void setTableHeaderView(std::shared_ptr<View> view);
  const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
  void setTableFooterView(std::shared_ptr<View> view);
  // Behind everything, the size of the visible bounds.
  const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
  void setBackgroundView(std::shared_ptr<View> view);

  // --- Reuse. A cell that leaves the screen waits in a pool for its reuse identifier.
  // Registers a cell class (built with (TableViewCellStyle::Default, identifier)) or a header
  // and footer class (built with (identifier)), chosen by the class's base.
  template <class T>
  void registerClass(const std::string& identifier);
  // Registers an interface file's factory for cells of `identifier`.
  void registerNib(CellFactory nib, const std::string& identifier);
  // A waiting cell (after its prepareForReuse), else a new one when the identifier is
  // registered, else null.
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
  // The same, sized for the row; an unregistered identifier without a waiting cell is an
  // inconsistency (a plain cell stands in).
  std::shared_ptr<TableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier,
                                                                   const IndexPath& indexPath);
  std::shared_ptr<TableViewHeaderFooterView> dequeueReusableHeaderFooterViewWithIdentifier(
      const std::string& identifier);

  // --- Data.
  // Asks the data source for everything again; visible cells go back to the pools and the
  // selection is cleared.
  void reloadData();
  long numberOfSections();
  // 0 for a section that does not exist.
  long numberOfRowsInSection(long section);

  // Updates between begin and end (which nest) are checked and applied together at the
  // outermost end; one outside them is applied at once. Deleted and reloaded places count
  // before the update, inserted ones after it. An empty begin/end pair re-reads the heights.
  void beginUpdates();
  void endUpdates();
  void insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                              TableViewRowAnimation animation);
  void deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                              TableViewRowAnimation animation);
  void reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                              TableViewRowAnimation animation);
  void insertSections(const IndexSet& sections, TableViewRowAnimation animation);
  void deleteSections(const IndexSet& sections, TableViewRowAnimation animation);
  void reloadSections(const IndexSet& sections, TableViewRowAnimation animation);

  // --- Geometry, in content coordinates. Empty rectangles for places that do not exist.
  Rect rectForSection(long section);
  Rect rectForHeaderInSection(long section);
  Rect rectForFooterInSection(long section);
  Rect rectForRowAtIndexPath(const IndexPath& indexPath);
  std::optional<IndexPath> indexPathForRowAtPoint(Point point);
  std::vector<IndexPath> indexPathsForRowsInRect(const Rect& rect);
  // Only for cells on screen.
  std::optional<IndexPath> indexPathForCell(const std::shared_ptr<TableViewCell>& cell);
  // Null when the row is off screen.
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(const IndexPath& indexPath);
  // In row order.
  std::vector<std::shared_ptr<TableViewCell>> visibleCells();
  std::vector<IndexPath> indexPathsForVisibleRows();
  // The header or footer view on screen, or null.
  std::shared_ptr<View> headerViewForSection(long section);
  std::shared_ptr<View> footerViewForSection(long section);
  // Scrolls (inside the edges) so the row is at the position; None scrolls the least needed.
  // A row that does not exist is an inconsistency.
  void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position,
                              bool animated);

  // --- Selection. Selecting from code does not call the delegate.
  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
  void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  // nullopt clears the selection.
  void selectRowAtIndexPath(const std::optional<IndexPath>& indexPath, bool animated,
                            TableViewScrollPosition scrollPosition);
  void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);

  // --- Editing. Only swiped row actions exist here; setEditing(false) hides them.
  bool isEditing() const { return editing_; }
  void setEditing(bool editing) { setEditing(editing, false); }
  void setEditing(bool editing, bool animated);
  // The row whose actions are showing.
  std::optional<IndexPath> indexPathForRowWithRevealedActions() const { return revealedRow_; }
  // The buttons of the revealed actions, first action first (for tests to tap).
  std::vector<std::shared_ptr<Button>> revealedActionButtons() const;

  void layoutSubviews() override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
  void touchesBegan(const TouchSet& touches, const Event* event) override;
  void touchesMoved(const TouchSet& touches, const Event* event) override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void touchesCancelled(const TouchSet& touches, const Event* event) override;

 protected:
  void contentOffsetDidChange(Point oldOffset) override;

 private:
  using CellsByPlace = std::map<IndexPath, std::shared_ptr<TableViewCell>>;
  struct VisibleSupplement {
    std::shared_ptr<View> view;
    bool standard = false;  // made by the table for a title
  };

  void registerCellFactory(const std::string& identifier,
                           std::function<std::shared_ptr<TableViewCell>(const std::string&)> f);
  void registerHeaderFooterFactory(
      const std::string& identifier,
      std::function<std::shared_ptr<TableViewHeaderFooterView>(const std::string&)> f);

  std::shared_ptr<TableView> sharedTable();
  void ensureLoaded();
  // The row counts the data source gives now.
  std::vector<long> queryCounts();
  void loadHeights();
  double sectionsTop() const;
  // Places the table header and footer views and the background, and sets the content size.
  void layoutChrome();
  // Makes the cells and section views on screen match the visible bounds.
  void tile();
  void tileSupplements(const Rect& visible, bool header);
  Rect supplementRect(long section, bool header, const Rect& visible) const;
  void placeCell(TableViewCell& cell, const IndexPath& ip);
  std::shared_ptr<TableViewCell> makeCell(const IndexPath& ip);
  void recycleCell(const std::shared_ptr<TableViewCell>& cell, const IndexPath& ip);
  // Recycles cells already taken out of cells_, once the rows are the new ones; the caller
  // tiles afterwards.
  void recycleAll(const CellsByPlace& gone);
  void recycleSupplement(VisibleSupplement& supplement);
  void dropSupplements();
  void update(const std::function<void(detail::ListUpdate&)>& change);
  void applyUpdate();
  bool rowExists(const IndexPath& ip) const;

  // Selection by the user (touches and tests): highlight rules, delegate calls.
  void userSelectRow(const IndexPath& ip);
  void setRowSelected(const IndexPath& ip, bool selected);

  // Row actions.
  void ensureSwipe();
  std::vector<std::shared_ptr<TableViewRowAction>> rowActionsFor(const IndexPath& ip);
  void revealRowActions(const IndexPath& ip);
  void hideRowActions();

  TableViewStyle style_;
  std::weak_ptr<TableViewDataSource> dataSource_;
  std::weak_ptr<TableViewDelegate> delegate_;
  double rowHeight_ = 44;
  double sectionHeaderHeight_;
  double sectionFooterHeight_;
  TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
  Color separatorColor_;
  EdgeInsets separatorInset_{0, 15, 0, 0};
  std::shared_ptr<View> tableHeaderView_;
  std::shared_ptr<View> tableFooterView_;
  std::shared_ptr<View> backgroundView_;
  bool allowsSelection_ = true;
  bool allowsMultipleSelection_ = false;
  bool editing_ = false;

  std::map<std::string, std::function<std::shared_ptr<TableViewCell>(const std::string&)>>
      cellFactories_;
  std::map<std::string,
           std::function<std::shared_ptr<TableViewHeaderFooterView>(const std::string&)>>
      headerFooterFactories_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> cellPool_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewHeaderFooterView>>> headerFooterPool_;

  bool loaded_ = false;
  bool needsReload_ = true;
  bool tiling_ = false;
  std::vector<long> counts_;
  detail::TableLayout layout_;
  CellsByPlace cells_;
  std::map<long, VisibleSupplement> headers_;
  std::map<long, VisibleSupplement> footers_;
  std::set<IndexPath> selected_;
  int updateDepth_ = 0;
  detail::ListUpdate pending_;

  std::optional<IndexPath> pressed_;
  bool swallowTouches_ = false;
  std::shared_ptr<SwipeGestureRecognizer> swipe_;
  bool swipeAttached_ = false;
  std::optional<IndexPath> revealedRow_;
  std::vector<std::shared_ptr<Button>> actionButtons_;
};

template <class T>
void TableView::registerClass(const std::string& identifier) {
  if constexpr (std::is_base_of_v<TableViewHeaderFooterView, T>) {
    registerHeaderFooterFactory(identifier,
                                [](const std::string& id) { return std::make_shared<T>(id); });
  } else {
    static_assert(std::is_base_of_v<TableViewCell, T>, "registerClass takes cells or headers");
    registerCellFactory(identifier, [](const std::string& id) {
      return std::make_shared<T>(TableViewCellStyle::Default, id);
    });
  }
}

}  // namespace ui
