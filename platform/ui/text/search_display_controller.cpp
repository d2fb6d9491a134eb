/*
 * Runs a search session over the contents controller's view. create attaches the controller to the
 * bar, so the bar's begin-editing, text-change and cancel events reach it. setActive switches the
 * session and updates the bar's cancel button, first responder and text. updateOverlay then covers
 * the content view below the bar with the results table (active and text present) or the dimming
 * view (active and empty), or removes both. A tap on the dimming view ends the search.
 */
#include "platform/ui/text/search_display_controller.h"

#include <algorithm>

#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace ui {
namespace {

constexpr double kDimmingAlpha = 0.4;

}  // namespace

std::shared_ptr<SearchDisplayController> SearchDisplayController::create(
    const std::shared_ptr<SearchBar>& searchBar,
    const std::shared_ptr<ViewController>& contentsController) {
  // new, not make_shared, because the default constructor is private; a shared_ptr still owns it,
  // so shared_from_this works later.
  std::shared_ptr<SearchDisplayController> controller(new SearchDisplayController);
  controller->searchBar_ = searchBar;
  controller->contents_ = contentsController;
  // The bar keeps only a weak pointer, so the caller must hold the returned controller or the bar
  // stops forwarding events.
  if (searchBar) searchBar->displayController_ = controller;
  return controller;
}

SearchDisplayController::~SearchDisplayController() {
  if (results_) results_->removeFromSuperview();
  if (dimming_) dimming_->removeFromSuperview();
}

void SearchDisplayController::setSearchResultsDataSource(
    std::weak_ptr<TableViewDataSource> dataSource) {
  resultsDataSource_ = std::move(dataSource);
  // A table made later picks up the stored data source in searchResultsTableView.
  if (results_) results_->setDataSource(resultsDataSource_);
}

void SearchDisplayController::setSearchResultsDelegate(std::weak_ptr<TableViewDelegate> delegate) {
  resultsDelegate_ = std::move(delegate);
  if (results_) results_->setDelegate(resultsDelegate_);
}

std::shared_ptr<TableView> SearchDisplayController::searchResultsTableView() {
  if (results_) return results_;
  // Empty frame until updateOverlay places it; the delegate hears didLoad only here, once per
  // table.
  results_ = std::make_shared<TableView>(Rect(), TableViewStyle::Plain);
  results_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  results_->setDataSource(resultsDataSource_);
  results_->setDelegate(resultsDelegate_);
  if (auto d = delegate()) d->didLoadSearchResultsTableView(shared_from_this(), results_);
  return results_;
}

bool SearchDisplayController::isShowingResults() const {
  return results_ && results_->superview() != nullptr;
}

void SearchDisplayController::setActive(bool active, bool animated) {
  // changingActive_ drops calls that arrive while a switch is under way, such as bar events raised
  // by becoming or resigning first responder.
  if (active == active_ || changingActive_) return;
  // Held so a delegate callback that releases the last owner cannot destroy the controller
  // mid-switch.
  std::shared_ptr<SearchDisplayController> self = shared_from_this();
  std::shared_ptr<SearchBar> bar = searchBar();
  changingActive_ = true;
  auto d = delegate();
  if (active) {
    if (d) d->searchDisplayControllerWillBeginSearch(self);
    active_ = true;
    if (bar) {
      bar->setShowsCancelButton(true, animated);
      // When editing started the search, the field is already first responder and this is skipped.
      if (!bar->searchField()->isFirstResponder()) bar->becomeFirstResponder();
    }
    updateOverlay();
    if (d) d->searchDisplayControllerDidBeginSearch(self);
  } else {
    if (d) d->searchDisplayControllerWillEndSearch(self);
    active_ = false;
    if (bar) {
      // setText notifies nobody, so emptying the bar does not come back through searchTextChanged.
      bar->setText("");
      bar->setShowsCancelButton(false, animated);
      if (!bar->resignFirstResponder()) bar->endEditing(true);
    }
    updateOverlay();
    if (d) d->searchDisplayControllerDidEndSearch(self);
  }
  changingActive_ = false;
}

void SearchDisplayController::searchBarBeganEditing() {
  setActive(true, true);
}

void SearchDisplayController::searchTextChanged() {
  // Empty text skips the reload; updateOverlay then swaps the table for the dimming view. A
  // delegate answer of nullopt means reload.
  if (!active_) return;
  std::shared_ptr<SearchBar> bar = searchBar();
  if (bar && !bar->text().empty()) {
    auto d = delegate();
    bool reload =
        !d || d->shouldReloadTableForSearchString(shared_from_this(), bar->text()).value_or(true);
    if (reload) searchResultsTableView()->reloadData();
  }
  updateOverlay();
}

void SearchDisplayController::searchBarCancelled() {
  setActive(false, true);
}

Rect SearchDisplayController::overlayFrame(View& contentView) const {
  Rect area = contentView.bounds();
  double top = area.minY();
  // Starts below the bar only when both share a root view; clamped into the bounds. Bounds 0..600
  // with bar bottom 44 give y 44 and height 556; a bar scrolled up to bottom -10 gives y 0.
  if (std::shared_ptr<SearchBar> bar = searchBar();
      bar && bar->rootView().get() == contentView.rootView().get()) {
    top = std::clamp(bar->convertRectToView(bar->bounds(), &contentView).maxY(), area.minY(),
                     area.maxY());
  }
  return Rect(area.minX(), top, area.width(), area.maxY() - top);
}

void SearchDisplayController::updateOverlay() {
  std::shared_ptr<ViewController> contents = searchContentsController();
  std::shared_ptr<View> contentView = contents ? contents->view() : nullptr;
  std::shared_ptr<SearchBar> bar = searchBar();
  bool wantResults = active_ && bar && !bar->text().empty() && contentView;
  // At most one of the two overlays is wanted at a time.
  bool wantDimming = active_ && !wantResults && contentView;
  std::shared_ptr<SearchDisplayController> self = shared_from_this();
  auto d = delegate();

  if (wantResults) {
    std::shared_ptr<TableView> table = searchResultsTableView();
    // willShow fires only when the table is first added to this view; the frame is refreshed on
    // every call.
    if (table->superview() != contentView) {
      if (d) d->willShowSearchResultsTableView(self, table);
      contentView->addSubview(table);
    }
    table->setFrame(overlayFrame(*contentView));
  } else if (isShowingResults()) {
    results_->removeFromSuperview();
    if (d) d->didHideSearchResultsTableView(self, results_);
  }

  if (wantDimming) {
    if (!dimming_) {
      dimming_ = std::make_shared<View>();
      dimming_->setBackgroundColor(Color::blackColor().colorWithAlphaComponent(kDimmingAlpha));
      auto tap = std::make_shared<TapGestureRecognizer>();
      // Weak capture avoids a cycle of controller, dimming view, recognizer and controller.
      std::weak_ptr<SearchDisplayController> weak = self;
      tap->addAction([weak](const std::shared_ptr<GestureRecognizer>&) {
        if (auto controller = weak.lock()) controller->setActive(false, true);
      });
      dimming_->addGestureRecognizer(tap);
    }
    if (dimming_->superview() != contentView) contentView->addSubview(dimming_);
    dimming_->setFrame(overlayFrame(*contentView));
  } else if (dimming_ && dimming_->superview()) {
    dimming_->removeFromSuperview();
  }
}

}  // namespace ui
