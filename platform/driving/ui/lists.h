// Driving scrolling views, lists and pickers. They touch the screen through the
// TouchDispatcher like touches.h (so hit-testing, gesture recognisers and cells take part)
// and start from what is visible, as a finger would. Main thread only.
#pragma once

#include <memory>

#include "platform/base/clock.h"
#include "platform/ui/lists/index_path.h"
#include "platform/ui/views/geometry.h"

namespace ui {
class CollectionView;
class DatePicker;
class PickerView;
class ScrollView;
class TableView;
class Touch;
class View;
}  // namespace ui

namespace ui::driving {

// A finger held on the screen and moved step by step; lifted by end(), cancel() or the
// destructor. With a clock, each move advances it, so the finger has a speed; without one the
// finger stops before it lifts.
class Drag {
 public:
  // Puts the finger on the middle of the part of `view` its root shows.
  explicit Drag(const std::shared_ptr<View>& view, base::ManualClock* clock = nullptr);
  // Puts the finger at `point` in `root`'s coordinates.
  Drag(const std::shared_ptr<View>& root, Point point, base::ManualClock* clock = nullptr);
  ~Drag();

  Drag(const Drag&) = delete;
  Drag& operator=(const Drag&) = delete;

  // Moves the finger by `delta` in `steps` equal moves taking `seconds` of the clock.
  void moveBy(Point delta, int steps = 10, double seconds = 0.2);
  // Lifts the finger where it is.
  void end();
  void cancel();
  // False when nothing took the touch.
  bool isDown() const { return touch_ != nullptr; }
  Point location() const { return at_; }

 private:
  std::shared_ptr<Touch> touch_;
  Point at_;
  base::ManualClock* clock_;
};

// Drags the finger by `translation` across `scrollView` and lifts it: the content moves by
// -translation (within the edges when it does not bounce). Without a clock the finger has no
// speed when it lifts, so the content rests where it was dragged (paging still snaps).
void dragScrollView(const std::shared_ptr<ScrollView>& scrollView, Point translation,
                    base::ManualClock* clock = nullptr, double seconds = 0.2);

// Scrolls the row on screen if needed, then taps the middle of its cell. Returns the view the
// tap hit (the cell or one of its subviews when the row was selectable), or null.
std::shared_ptr<View> tapRow(const std::shared_ptr<TableView>& tableView,
                             const IndexPath& indexPath);
// Swipes the row's cell 100 points to the left (revealing its row actions, if it has any).
void swipeRowLeft(const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath);
// The same for a collection view's item.
std::shared_ptr<View> tapItem(const std::shared_ptr<CollectionView>& collectionView,
                              const IndexPath& indexPath);

// Holds a finger at `from` (root coordinates) for `holdSeconds` of `clock` (pumping the main
// loop, so a long press begins), drags it to `to` in `steps` moves, and lifts it.
void longPressAndDrag(const std::shared_ptr<View>& root, Point from, Point to,
                      base::ManualClock& clock, double holdSeconds = 1.0, int steps = 10);

// Drags a wheel of `picker` until `row` is in its band and lifts the finger, as a user spins
// it (the delegate hears didSelectRow when the row changed).
void spinPicker(const std::shared_ptr<PickerView>& picker, long row, long component);
// Spins each wheel of `datePicker` to show `date`.
void spinDatePicker(const std::shared_ptr<DatePicker>& datePicker, double date);

}  // namespace ui::driving
