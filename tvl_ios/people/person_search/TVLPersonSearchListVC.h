// What the contacts and my-friends screens share: the list (a TVLRefreshTableView, grouped, no
// separators, below the 64-point bar, one section of 80-point rows) with the search bar as its
// header and a search display controller over the screen. The search is local: every change
// of the text lists, in the order of searchedRows(), each row whose name (searchNameKey()) is at
// least as long as the text and contains it, letter case aside; an empty text lists nothing.
// While the text is edited the screen's bar hides and the list moves up to 20; ending the edit
// once the search is over, or cancelling, brings both back in 0.3 s. A search left running
// (a result opened) is found as it was on coming back, and "取消" ends it. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/search_display_controller.h"
#include "tvl_ios/screen/TVLBaseViewController.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

class TVLPersonSearchListVC : public TVLBaseViewController,
                              public ui::SearchBarDelegate,
                              public ui::SearchDisplayDelegate,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate {
 public:
  static constexpr double kTopWhileSearching = 20;
  static constexpr double kRowHeight = 80;

  TVLPersonSearchListVC();
  ~TVLPersonSearchListVC() override;

  const std::shared_ptr<TVLRefreshTableView>& myTableView() const { return myTableView_; }
  const std::shared_ptr<ui::SearchBar>& friendSearchBar() const { return friendSearchBar_; }
  const std::shared_ptr<ui::SearchDisplayController>& friendSearchDisplayController() const {
    return friendSearchDisplayController_;
  }
  const base::Value& searchResultArray() const { return *searchResultArray_; }
  bool isSearchTable() const { return isSearchTable_; }

  // The rows the search looks through and the key of their name.
  virtual const base::Value& searchedRows() const = 0;
  virtual const char* searchNameKey() const = 0;

  void searchBarTextDidBeginEditing(const std::shared_ptr<ui::SearchBar>& searchBar) override;
  void searchBarTextDidEndEditing(const std::shared_ptr<ui::SearchBar>& searchBar) override;
  void textDidChange(const std::shared_ptr<ui::SearchBar>& searchBar,
                     const std::string& searchText) override;
  void searchBarCancelButtonClicked(const std::shared_ptr<ui::SearchBar>& searchBar) override;
  void searchDisplayControllerWillBeginSearch(
      const std::shared_ptr<ui::SearchDisplayController>& controller) override;

  std::optional<double> heightForRowAtIndexPath(const std::shared_ptr<ui::TableView>& tableView,
                                                const ui::IndexPath& indexPath) override;
  std::optional<double> heightForHeaderInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;
  std::optional<double> heightForFooterInSection(const std::shared_ptr<ui::TableView>& tableView,
                                                 long section) override;

 protected:
  // The list and the search, below a bar the screen has made; the list's pull-down runs
  // `pullDown` and, when given, its footer `loadMore` (both hold the screen weakly).
  void buildListAndSearch(TVLRefreshTableView::RefreshBlock pullDown,
                          TVLRefreshTableView::RefreshBlock loadMore);
  // Whether `tableView` is the search's results table.
  bool isResultsTable(const std::shared_ptr<ui::TableView>& tableView) const;
  // The rows `tableView` shows.
  const base::Value& rowsOf(const std::shared_ptr<ui::TableView>& tableView) const;
  base::Value& mutableSearchResults() { return *searchResultArray_; }

 private:
  // Shows the bar and puts the list back below it, in 0.3 s.
  void restoreBarAnimated();

  std::shared_ptr<TVLRefreshTableView> myTableView_;
  std::shared_ptr<ui::SearchBar> friendSearchBar_;
  std::shared_ptr<ui::SearchDisplayController> friendSearchDisplayController_;
  std::unique_ptr<base::Value> searchResultArray_;
  bool isSearchTable_ = false;
};
