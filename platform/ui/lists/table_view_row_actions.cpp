// The table's row actions: the left swipe that reveals a row's actions, the buttons it shows,
// and the default delete action of an editable row.
#include "platform/ui/lists/table_view.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/swipe_gesture_recognizer.h"
#include "platform/ui/text/text_measurement.h"

namespace ui {
namespace {

// Padding on each side of a row action's title.
constexpr double kActionPadding = 15;
// Each button is at least this wide; its title width, rounded up, plus padding on both sides can
// make it wider.
constexpr double kActionMinimumWidth = 74;
const char kDefaultDeleteTitle[] = "删除";

}  // namespace

void TableView::setEditing(bool editing, bool animated) {
  editing_ = editing;
  // Leaving editing closes any row whose actions are revealed; the animated flag is not used here.
  if (!editing) hideRowActions();
}

std::shared_ptr<View> TableView::hitTest(Point point, const Event* event) {
  // The swipe recognizer is attached lazily here, because it needs the table's shared pointer,
  // which does not exist during construction.
  ensureSwipe();
  return ScrollView::hitTest(point, event);
}

void TableView::ensureSwipe() {
  if (swipeAttached_) return;
  std::shared_ptr<View> self = sharedView();
  if (!self) return;
  swipeAttached_ = true;
  swipe_ = std::make_shared<SwipeGestureRecognizer>();
  swipe_->setDirection(SwipeGestureRecognizerDirectionLeft);
  // The action holds the table only weakly, so the recognizer's action does not keep the table
  // alive.
  std::weak_ptr<View> weak = self;
  swipe_->addAction([weak](const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto view = weak.lock();
    // Only a finished swipe counts, and only if it ended over a row.
    if (!view || recognizer->state() != GestureRecognizerState::Ended) return;
    auto& table = static_cast<TableView&>(*view);
    if (auto ip = table.indexPathForRowAtPoint(recognizer->locationInView(&table))) {
      table.revealRowActions(*ip);
    }
  });
  addGestureRecognizer(swipe_);
}

bool TableView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  if (&recognizer != swipe_.get()) return ScrollView::gestureRecognizerShouldBegin(recognizer);
  std::optional<IndexPath> ip = indexPathForRowAtPoint(recognizer.locationInView(this));
  // The swipe starts only over a row that has at least one action, so swipes elsewhere do not
  // compete with the scroll view's gestures.
  return ip && !rowActionsFor(*ip).empty();
}

std::vector<std::shared_ptr<TableViewRowAction>> TableView::rowActionsFor(const IndexPath& ip) {
  std::shared_ptr<TableView> self = sharedTable();
  std::shared_ptr<TableViewDelegate> d = delegate();
  if (d) {
    // The delegate's list wins whenever it gives one, even an empty one, which leaves the row
    // without actions and without the default delete.
    if (auto actions = d->editActionsForRowAtIndexPath(self, ip)) return *actions;
  }
  std::shared_ptr<TableViewDataSource> ds = dataSource();
  // Without a data source, or if it does not say yes, the row has no actions.
  if (!ds || !ds->canEditRowAtIndexPath(self, ip).value_or(false)) return {};
  auto style = d ? d->editingStyleForRowAtIndexPath(self, ip) : std::nullopt;
  // A missing editing style counts as Delete; Insert or None give no actions.
  if (style.value_or(TableViewCellEditingStyle::Delete) != TableViewCellEditingStyle::Delete) {
    return {};
  }
  std::string title = kDefaultDeleteTitle;
  if (d) title = d->titleForDeleteConfirmationButtonForRowAtIndexPath(self, ip).value_or(title);
  std::weak_ptr<TableView> weak = self;
  return {TableViewRowAction::rowActionWithStyle(
      TableViewRowActionStyle::Destructive, title,
      [weak](const std::shared_ptr<TableViewRowAction>&, const IndexPath& indexPath) {
        // The table is captured weakly, and tapping after it is gone does nothing.
        auto table = weak.lock();
        if (!table) return;
        if (auto source = table->dataSource()) {
          source->commitEditingStyle(table, TableViewCellEditingStyle::Delete, indexPath);
        }
      })};
}

void TableView::revealRowActions(const IndexPath& ip) {
  // Only one row shows its actions at a time, so an earlier one is closed first.
  hideRowActions();
  auto it = cells_.find(ip);
  // The row must have a cell on screen; off-screen rows are ignored.
  if (it == cells_.end()) return;
  std::vector<std::shared_ptr<TableViewRowAction>> actions = rowActionsFor(ip);
  if (actions.empty()) return;
  auto strip = std::make_shared<View>();
  double height = it->second->bounds().height();
  double x = 0;
  std::weak_ptr<TableView> weak = sharedTable();
  // The first action sits at the right edge.
  for (auto a = actions.rbegin(); a != actions.rend(); ++a) {
    const std::shared_ptr<TableViewRowAction>& action = *a;
    auto button = std::make_shared<Button>();
    button->setTitle(action->title(), ControlStateNormal);
    button->titleLabel()->setFont(Font::systemFontOfSize(15));
    button->setBackgroundColor(action->backgroundColor());
    double title =
        sizeWithAttributes(action->title(), {{FontAttributeName, Font::systemFontOfSize(15)}})
            .width;
    // For example, a title 28.3 wide gives 29 + 30 = 59 and so the 74 minimum, while one 60.2 wide
    // gives 91.
    double width = std::max(kActionMinimumWidth, std::ceil(title) + 2 * kActionPadding);
    button->setFrame(Rect(x, 0, width, height));
    x += width;
    button->addAction(
        [weak, action, ip](const std::shared_ptr<Control>&) {
          auto table = weak.lock();
          if (!table) return;
          // The strip is closed before the handler runs, and the handler gets the index path the
          // row had when the actions were revealed.
          table->hideRowActions();
          if (action->handler()) action->handler()(action, ip);
        },
        ControlEventTouchUpInside);
    strip->addSubview(button);
    // Inserting at the front while walking backwards leaves actionButtons_ in the same order as
    // the actions.
    actionButtons_.insert(actionButtons_.begin(), button);
  }
  revealedRow_ = ip;
  // x is now the sum of the button widths, which is how far the cell's content shifts left.
  it->second->revealActions(strip, x);
}

void TableView::hideRowActions() {
  if (!revealedRow_) return;
  auto it = cells_.find(*revealedRow_);
  // The revealed row is cleared even when its cell is no longer on screen, so no stale row is left
  // behind.
  revealedRow_.reset();
  actionButtons_.clear();
  if (it != cells_.end()) it->second->revealActions(nullptr, 0);
}

std::vector<std::shared_ptr<Button>> TableView::revealedActionButtons() const {
  return actionButtons_;
}

}  // namespace ui
