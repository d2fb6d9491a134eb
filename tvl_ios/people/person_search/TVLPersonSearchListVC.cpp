/*
 * Builds the list and search shared by people screens and runs the local search over
 * searchedRows(). The base table and the search display controller's results table both use this
 * object as data source and delegate. isResultsTable tells the two tables apart and rowsOf gives
 * each its rows, so subclasses that serve cells should read rows through rowsOf.
 * buildListAndSearch must run before the search callbacks, which use the table and controller it
 * creates. Editing hides the navigation bar and moves the table up; restoreBarAnimated undoes
 * both.
 */
#include "tvl_ios/people/person_search/TVLPersonSearchListVC.h"

#include <nlohmann/json.hpp>

#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/screen/TVLBaseNavigationBarView.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"
#include "tvl_ios/ui/views/UIView+Geometry.h"

namespace {

// A near-zero height for section headers and footers, so they take no visible room.
constexpr double kNoHeight = 0.01;
constexpr double kSearchBarHeight = 44;
constexpr double kRestoreSeconds = 0.3;

}  // namespace

TVLPersonSearchListVC::TVLPersonSearchListVC()
    : searchResultArray_(std::make_unique<base::Value>(base::Value::array())) {}

TVLPersonSearchListVC::~TVLPersonSearchListVC() = default;

void TVLPersonSearchListVC::buildListAndSearch(TVLRefreshTableView::RefreshBlock pullDown,
                                               TVLRefreshTableView::RefreshBlock loadMore) {
  // Every delegate and data source is given a weak pointer, so the views and the controller do not
  // keep the screen alive.
  std::weak_ptr<TVLPersonSearchListVC> weak = selfAs<TVLPersonSearchListVC>();
  ui::Rect bounds = view()->bounds();
  // The table fills the view below the bar: with a 64-point bar on a 667-point view it sits at y
  // 64 and is 603 high.
  myTableView_ = std::make_shared<TVLRefreshTableView>(
      ui::Rect(0, kTVLNavBarHeight, bounds.width(), bounds.height() - kTVLNavBarHeight),
      ui::TableViewStyle::Grouped);
  myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
  myTableView_->setDataSource(weak);
  myTableView_->setDelegate(weak);
  view()->addSubview(myTableView_);

  friendSearchBar_ =
      std::make_shared<ui::SearchBar>(ui::Rect(0, 0, bounds.width(), kSearchBarHeight));
  friendSearchBar_->setBarStyle(ui::BarStyle::Default);
  friendSearchBar_->setShowsScopeBar(false);
  friendSearchBar_->setPlaceholder("搜索");
  friendSearchBar_->setAutocapitalizationType(ui::TextAutocapitalizationType::None);
  friendSearchBar_->setBarTintColor(rgbColor(242, 244, 245));
  friendSearchBar_->setTintColor(ui::Color::blackColor());
  friendSearchBar_->layer().setBorderWidth(1);
  friendSearchBar_->layer().setBorderColor(rgbColor(242, 244, 245));
  friendSearchBar_->setDelegate(weak);
  // Because the search bar is the table's header, moving the table with setOriginY moves the bar
  // too.
  myTableView_->setTableHeaderView(friendSearchBar_);

  friendSearchDisplayController_ =
      ui::SearchDisplayController::create(friendSearchBar_, sharedController());
  friendSearchDisplayController_->setDelegate(weak);
  friendSearchDisplayController_->setSearchResultsDataSource(weak);
  friendSearchDisplayController_->setSearchResultsDelegate(weak);
  friendSearchDisplayController_->setDisplaysSearchBarInNavigationBar(false);
  friendSearchDisplayController_->setActive(false);

  // The two-block form also attaches the load-more footer; an empty loadMore gives a pull-down
  // only.
  if (loadMore) {
    myTableView_->setHeadRefresh(std::move(pullDown), std::move(loadMore));
  } else {
    myTableView_->setHeadRefresh(std::move(pullDown));
  }
}

bool TVLPersonSearchListVC::isResultsTable(const std::shared_ptr<ui::TableView>& tableView) const {
  // False for a null table, or before buildListAndSearch has made the controller, so such calls
  // get the full list from rowsOf.
  return tableView && friendSearchDisplayController_ &&
         tableView == friendSearchDisplayController_->searchResultsTableView();
}

const base::Value& TVLPersonSearchListVC::rowsOf(
    const std::shared_ptr<ui::TableView>& tableView) const {
  return isResultsTable(tableView) ? *searchResultArray_ : searchedRows();
}

void TVLPersonSearchListVC::searchBarTextDidBeginEditing(const std::shared_ptr<ui::SearchBar>&) {
  isSearchTable_ = true;
  // When the screen has no bar, only the table moves.
  if (superNavBarView()) superNavBarView()->setHidden(true);
  setOriginY(*myTableView_, kTopWhileSearching);
}

void TVLPersonSearchListVC::searchBarTextDidEndEditing(const std::shared_ptr<ui::SearchBar>&) {
  isSearchTable_ = false;
  // A search still running when its editing ends (a result opened) keeps its bar and results on
  // screen until "取消"; bringing the screen's bar back would slide the list, and the search
  // bar with it, under the results.
  if (friendSearchDisplayController_ && friendSearchDisplayController_->isActive()) return;
  restoreBarAnimated();
}

void TVLPersonSearchListVC::searchBarCancelButtonClicked(
    const std::shared_ptr<ui::SearchBar>& searchBar) {
  // Cancelling restores the bar directly, without the active-search check in
  // searchBarTextDidEndEditing.
  searchBar->setText("");
  searchBar->setShowsCancelButton(false, true);
  restoreBarAnimated();
}

void TVLPersonSearchListVC::restoreBarAnimated() {
  std::weak_ptr<TVLPersonSearchListVC> weak = selfAs<TVLPersonSearchListVC>();
  // The block holds the screen weakly; if the screen is gone when the block runs, nothing is
  // restored.
  ui::View::animateWithDuration(kRestoreSeconds, [weak] {
    auto screen = weak.lock();
    if (!screen) return;
    if (screen->superNavBarView()) screen->superNavBarView()->setHidden(false);
    setOriginY(*screen->myTableView_, kTVLNavBarHeight);
  });
}

void TVLPersonSearchListVC::textDidChange(const std::shared_ptr<ui::SearchBar>&,
                                          const std::string& searchText) {
  *searchResultArray_ = base::Value::array();
  // Case is folded on both sides, and lengths are compared in UTF-16 units before the contains
  // test. For the text "Li" (2 units), the name "L" is skipped and "li ming" matches.
  std::string wanted = base::lowercase(searchText);
  size_t wantedLength = base::utf16Length(searchText);
  for (const base::Value& row : searchedRows()) {
    std::string name = base::stringValue(row, searchNameKey());
    if (base::utf16Length(name) < wantedLength) continue;
    if (myContainsString(base::lowercase(name), wanted)) searchResultArray_->push_back(row);
  }
  // The results table is reloaded even when nothing matches, so earlier results are cleared from
  // it.
  if (friendSearchDisplayController_) {
    friendSearchDisplayController_->searchResultsTableView()->reloadData();
  }
}

void TVLPersonSearchListVC::searchDisplayControllerWillBeginSearch(
    const std::shared_ptr<ui::SearchDisplayController>&) {
  setNeedsStatusBarAppearanceUpdate();
}

std::optional<double> TVLPersonSearchListVC::heightForRowAtIndexPath(
    const std::shared_ptr<ui::TableView>&, const ui::IndexPath&) {
  // Rows in both the list and the results table are 80 points high, so subclasses' cells must fit
  // that height.
  return kRowHeight;
}

std::optional<double> TVLPersonSearchListVC::heightForHeaderInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kNoHeight;
}

std::optional<double> TVLPersonSearchListVC::heightForFooterInSection(
    const std::shared_ptr<ui::TableView>&, long) {
  return kNoHeight;
}
