// Runs a search over a screen (its contents controller): while active, the search bar shows its
// cancel button and the screen below the bar is dimmed; once the bar holds text, a results
// table (with its own data source and delegate, usually the screen) covers the screen below the
// bar and is reloaded on every change. Editing the bar makes the search active; the cancel button
// (or a tap on the dimmed area) ends it, emptying the bar. Animations end at once here.
//
// Created with std::make_shared and held by its screen; the bar, the contents controller, the
// delegate and the results data source and delegate are held weakly. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/lists/table_view.h"
#include "platform/ui/text/search_bar.h"

namespace ui {

class SearchDisplayController;
class ViewController;

// Every operation is optional.
class SearchDisplayDelegate {
 public:
  virtual ~SearchDisplayDelegate() = default;

  virtual void searchDisplayControllerWillBeginSearch(
      const std::shared_ptr<SearchDisplayController>& controller) {}
  virtual void searchDisplayControllerDidBeginSearch(
      const std::shared_ptr<SearchDisplayController>& controller) {}
  virtual void searchDisplayControllerWillEndSearch(
      const std::shared_ptr<SearchDisplayController>& controller) {}
  virtual void searchDisplayControllerDidEndSearch(
      const std::shared_ptr<SearchDisplayController>& controller) {}
  virtual void didLoadSearchResultsTableView(
      const std::shared_ptr<SearchDisplayController>& controller,
      const std::shared_ptr<TableView>& tableView) {}
  virtual void willShowSearchResultsTableView(
      const std::shared_ptr<SearchDisplayController>& controller,
      const std::shared_ptr<TableView>& tableView) {}
  virtual void didHideSearchResultsTableView(
      const std::shared_ptr<SearchDisplayController>& controller,
      const std::shared_ptr<TableView>& tableView) {}
  // Default: yes, reload the results for the new text.
  virtual std::optional<bool> shouldReloadTableForSearchString(
      const std::shared_ptr<SearchDisplayController>& controller, const std::string& searchString) {
    return std::nullopt;
  }
};

class SearchDisplayController : public std::enable_shared_from_this<SearchDisplayController> {
 public:
  // Attaches to `searchBar` (a bar serves one display controller at a time).
  static std::shared_ptr<SearchDisplayController> create(
      const std::shared_ptr<SearchBar>& searchBar,
      const std::shared_ptr<ViewController>& contentsController);
  ~SearchDisplayController();

  SearchDisplayController(const SearchDisplayController&) = delete;
  SearchDisplayController& operator=(const SearchDisplayController&) = delete;

  std::shared_ptr<SearchBar> searchBar() const { return searchBar_.lock(); }
  std::shared_ptr<ViewController> searchContentsController() const { return contents_.lock(); }

  std::shared_ptr<SearchDisplayDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<SearchDisplayDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<TableViewDataSource> searchResultsDataSource() const {
    return resultsDataSource_.lock();
  }
  void setSearchResultsDataSource(std::weak_ptr<TableViewDataSource> dataSource);
  std::shared_ptr<TableViewDelegate> searchResultsDelegate() const {
    return resultsDelegate_.lock();
  }
  void setSearchResultsDelegate(std::weak_ptr<TableViewDelegate> delegate);

  // Kept for code that sets it; the bar is never moved into a navigation bar here.
  bool displaysSearchBarInNavigationBar() const { return inNavigationBar_; }
  void setDisplaysSearchBarInNavigationBar(bool displays) { inNavigationBar_ = displays; }

  // The results table, made on first use (plain style).
  std::shared_ptr<TableView> searchResultsTableView();
  // True while the results table is on screen.
  bool isShowingResults() const;
  // The view that dims the screen while the search is active and has no text.
  std::shared_ptr<View> dimmingView() const { return dimming_; }

  bool isActive() const { return active_; }
  void setActive(bool active) { setActive(active, false); }
  // Beginning makes the bar the first responder; ending empties the bar, hides its cancel
  // button and ends its editing.
  void setActive(bool active, bool animated);

 private:
  friend class SearchBar;

  SearchDisplayController() = default;
  // From the bar.
  void searchBarBeganEditing();
  void searchTextChanged();
  void searchBarCancelled();

  // Puts the results table or the dimming view (or neither) over the screen below the bar.
  void updateOverlay();
  Rect overlayFrame(View& contentView) const;

  std::weak_ptr<SearchBar> searchBar_;
  std::weak_ptr<ViewController> contents_;
  std::weak_ptr<SearchDisplayDelegate> delegate_;
  std::weak_ptr<TableViewDataSource> resultsDataSource_;
  std::weak_ptr<TableViewDelegate> resultsDelegate_;
  std::shared_ptr<TableView> results_;
  std::shared_ptr<View> dimming_;
  bool inNavigationBar_ = false;
  bool active_ = false;
  bool changingActive_ = false;
};

}  // namespace ui
