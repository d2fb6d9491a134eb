/*
 * Synthesises finger gestures on lists and pickers. Drag owns one Touch from the shared
 * TouchDispatcher and feeds it moves, then an end or a cancel. dragScrollView, longPressAndDrag
 * and spinPicker build on Drag. tapRow, swipeRowLeft and tapItem scroll the target cell into
 * place, then use touches.h's tap and pan. Starting points come from visibleMiddle, so a cell
 * partly outside its root is touched where it shows.
 */
#include "platform/driving/ui/lists.h"

#include <vector>

#include "platform/base/run_loop.h"
#include "platform/driving/ui/touches.h"
#include "platform/ui/gestures/touch_dispatcher.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/date_picker.h"
#include "platform/ui/lists/picker_view.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/lists/table_view.h"

namespace ui::driving {
namespace {

// The middle of the part of `view` its root shows, in the root's coordinates.
Point visibleMiddle(const View& view, const View& root) {
  Rect inRoot = view.convertRectToView(view.bounds(), &root);
  Rect shown = inRoot.intersection(root.bounds());
  // When no part shows, the centre of the whole rect is used, which lies outside the root.
  return shown.isEmpty() ? inRoot.center() : shown.center();
}

}  // namespace

Drag::Drag(const std::shared_ptr<View>& view, base::ManualClock* clock) : clock_(clock) {
  // A null view leaves touch_ null, so every later call does nothing and isDown reports false.
  if (!view) return;
  std::shared_ptr<View> root = view->rootView();
  at_ = visibleMiddle(*view, *root);
  touch_ = TouchDispatcher::shared().touchBegan(root, at_);
}

Drag::Drag(const std::shared_ptr<View>& root, Point point, base::ManualClock* clock)
    : at_(point), clock_(clock) {
  touch_ = TouchDispatcher::shared().touchBegan(root, point);
}

Drag::~Drag() {
  // Lifts a finger still down; after end or cancel this does nothing because touch_ is already
  // empty.
  end();
}

void Drag::moveBy(Point delta, int steps, double seconds) {
  if (!touch_) return;
  // Steps below one become one, so a single move goes straight to the target.
  steps = steps > 0 ? steps : 1;
  Point from = at_;
  for (int i = 1; i <= steps; ++i) {
    // The clock advances before each move: 0.2 s over 10 steps is 0.02 s per move.
    if (clock_) clock_->advance(seconds / steps);
    double f = static_cast<double>(i) / steps;
    // Positions are interpolated from the start, not accumulated, so the last step lands exactly
    // on from + delta; a delta of (0, -100) in 10 steps moves 10 points each time.
    at_ = Point{from.x + delta.x * f, from.y + delta.y * f};
    TouchDispatcher::shared().touchMoved(touch_, at_);
  }
}

void Drag::end() {
  if (!touch_) return;
  // Moving touch_ out first makes any second end or cancel, including the destructor's, do
  // nothing.
  std::shared_ptr<Touch> touch = std::move(touch_);
  // Without a clock the finger stops before it lifts: a move to where it is reads as no speed.
  if (!clock_) TouchDispatcher::shared().touchMoved(touch, at_);
  TouchDispatcher::shared().touchEnded(touch, at_);
}

void Drag::cancel() {
  if (!touch_) return;
  std::shared_ptr<Touch> touch = std::move(touch_);
  TouchDispatcher::shared().touchCancelled(touch);
}

void dragScrollView(const std::shared_ptr<ScrollView>& scrollView, Point translation,
                    base::ManualClock* clock, double seconds) {
  Drag drag(scrollView, clock);
  drag.moveBy(translation, 10, seconds);
  drag.end();
}

std::shared_ptr<View> tapRow(const std::shared_ptr<TableView>& tableView,
                             const IndexPath& indexPath) {
  // Scrolling without animation puts the row in its final place before its cell is asked for; a
  // null cell means nothing is tapped.
  tableView->scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::None, false);
  std::shared_ptr<TableViewCell> cell = tableView->cellForRowAtIndexPath(indexPath);
  if (!cell) return nullptr;
  std::shared_ptr<View> root = cell->rootView();
  return tap(root, visibleMiddle(*cell, *root));
}

void swipeRowLeft(const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath) {
  tableView->scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::None, false);
  std::shared_ptr<TableViewCell> cell = tableView->cellForRowAtIndexPath(indexPath);
  if (!cell) return;
  std::shared_ptr<View> root = cell->rootView();
  Rect inRoot = cell->convertRectToView(cell->bounds(), root.get());
  // Starts 20 points in from the cell's right edge at mid-height, then pans 100 points left in ten
  // moves with no clock.
  Point start{inRoot.maxX() - 20, inRoot.midY()};
  pan(root, start, Point{start.x - 100, start.y}, 10);
}

std::shared_ptr<View> tapItem(const std::shared_ptr<CollectionView>& collectionView,
                              const IndexPath& indexPath) {
  collectionView->scrollToItemAtIndexPath(indexPath, CollectionViewScrollPosition::None, false);
  std::shared_ptr<CollectionViewCell> cell = collectionView->cellForItemAtIndexPath(indexPath);
  if (!cell) return nullptr;
  std::shared_ptr<View> root = cell->rootView();
  return tap(root, visibleMiddle(*cell, *root));
}

void longPressAndDrag(const std::shared_ptr<View>& root, Point from, Point to,
                      base::ManualClock& clock, double holdSeconds, int steps) {
  Drag drag(root, from, &clock);
  // The clock moves while the finger stays still, and runPending lets timers due by then run
  // before the first move.
  clock.advance(holdSeconds);
  base::RunLoop::main().runPending();
  // The drag after the hold always takes 0.2 s of the clock, whatever the distance.
  drag.moveBy(Point{to.x - from.x, to.y - from.y}, steps, 0.2);
  drag.end();
}

void spinPicker(const std::shared_ptr<PickerView>& picker, long row, long component) {
  std::shared_ptr<View> wheel = picker->wheelForComponent(component);
  long current = picker->selectedRowInComponent(component);
  // Nothing happens for a missing wheel, a negative current selection, or a row that is already
  // selected.
  if (!wheel || current < 0 || row == current) return;
  double height = picker->rowSizeForComponent(component).height;
  Drag drag(wheel);
  // Dragging up brings later rows into the band: from row 2 to row 5 with 40-point rows, the
  // finger moves -120 points.
  drag.moveBy(Point{0, -static_cast<double>(row - current) * height});
  drag.end();
}

void spinDatePicker(const std::shared_ptr<DatePicker>& datePicker, double date) {
  std::vector<long> rows = datePicker->rowsForDate(date);
  const std::shared_ptr<PickerView>& picker = datePicker->pickerView();
  // rowsForDate gives one target row per wheel, with index c matching component c; wheels already
  // at their row are skipped by spinPicker.
  for (size_t c = 0; c < rows.size(); ++c) spinPicker(picker, rows[c], static_cast<long>(c));
}

}  // namespace ui::driving
