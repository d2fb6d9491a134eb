/*
 * Turns a scroll view into one picker wheel whose rows stop in a band across its middle. configure
 * sets the row count and height, the content size and the insets that let the first and last rows
 * reach the band. Every offset change retiles the row views the picker makes, reusing ones that
 * scrolled out. A drag's resting offset is snapped to a row and a wheel turn moves whole rows, and
 * both end in settle, which reports a changed row to the picker; showRow moves without telling
 * anyone.
 */
#include "platform/ui/lists/picker_column.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/lists/picker_view.h"

namespace ui::detail {

PickerColumn::PickerColumn(std::weak_ptr<PickerView> picker, long component)
    : picker_(std::move(picker)), component_(component) {
  // Always bounces, so a wheel whose rows all fit can still be dragged and snapped.
  setAlwaysBounceVertical(true);
  setShowsVerticalScrollIndicator(false);
  setShowsHorizontalScrollIndicator(false);
  // Keeps the wheel out of the status-bar tap search, which only collects scroll views with this
  // flag.
  setScrollsToTop(false);
  setOpaque(false);
}

void PickerColumn::configure(long rows, double rowHeight) {
  rows_ = std::max(0L, rows);
  rowHeight_ =
      std::isfinite(rowHeight) && rowHeight > 0 ? rowHeight : PickerView::kDefaultRowHeight;
  // Every row view is dropped, and the spares with it, so tile asks the picker for fresh views of
  // all visible rows.
  for (auto& [row, view] : views_) view->removeFromSuperview();
  views_.clear();
  spare_.clear();
  setContentSize(Size{bounds().width(), static_cast<double>(rows_) * rowHeight_});
  updateInsets();
  // A wheel with no selection yet starts at row 0; showRow clamps an older selection into the new
  // count.
  showRow(selected_ < 0 ? 0 : selected_);
}

void PickerColumn::updateInsets() {
  // Half the space left around one row, above and below: a 216-point wheel with 32-point rows gets
  // a pad of 92, so offset -92 puts row 0 in the band.
  double pad = std::max(0.0, (bounds().height() - rowHeight_) / 2);
  setContentInset(EdgeInsets{pad, 0, pad, 0});
}

// The offset that puts the row's top at the band's top: row 3 of 32 points with a 92 pad gives 96
// - 92 = 4.
double PickerColumn::offsetForRow(long row) const {
  return static_cast<double>(row) * rowHeight_ - contentInset().top;
}

long PickerColumn::rowAtOffset(double y) const {
  if (rows_ == 0) return -1;
  // The row nearest the band, not the row under the top edge: offset 20 gives (20 + 92) / 32 =
  // 3.5, which lround takes to 4.
  auto row = static_cast<long>(std::lround((y + contentInset().top) / rowHeight_));
  return std::clamp(row, 0L, rows_ - 1);
}

void PickerColumn::showRow(long row) {
  selected_ = rows_ == 0 ? -1 : std::clamp(row, 0L, rows_ - 1);
  // Drops wheel fractions left from before. The max below uses row 0's offset when there are no
  // rows.
  wheelRows_ = 0;
  setContentOffset(Point{0, offsetForRow(std::max(0L, selected_))});
  tile();
}

std::shared_ptr<View> PickerColumn::viewForRow(long row) const {
  auto it = views_.find(row);
  return it == views_.end() ? nullptr : it->second;
}

void PickerColumn::layoutSubviews() {
  ScrollView::layoutSubviews();
  if (contentSize().width != bounds().width()) {
    setContentSize(Size{bounds().width(), contentSize().height});
  }
  EdgeInsets before = contentInset();
  updateInsets();
  // Offsets depend on the top inset, so a new height must place the selected row in the band
  // again.
  if (contentInset() != before) showRow(selected_);
  tile();
}

void PickerColumn::contentOffsetDidChange(Point oldOffset) {
  tile();
}

Point PickerColumn::restingOffsetAfterDrag(Point offset, Point velocity) const {
  Point rest = ScrollView::restingOffsetAfterDrag(offset, velocity);
  // The base class's carried offset, snapped to the nearest row; max falls back to row 0's offset
  // when there are no rows.
  return Point{0, offsetForRow(std::max(0L, rowAtOffset(rest.y)))};
}

void PickerColumn::dragDidComeToRest() {
  settle();
}

void PickerColumn::scrollByWheel(Point notches) {
  if (!isScrollEnabled() || isDragging() || rows_ == 0 || !std::isfinite(notches.y)) return;
  // A turn the other way starts afresh.
  if ((wheelRows_ < 0) != (notches.y < 0)) wheelRows_ = 0;
  wheelRows_ += notches.y;
  // Only whole rows turn: three notches of 0.4 make 1.2, which turns one row and keeps 0.2.
  double turn = std::trunc(wheelRows_);
  if (turn == 0) return;
  wheelRows_ -= turn;
  double from = static_cast<double>(rowAtOffset(contentOffset().y));
  double to = std::clamp(from + turn, 0.0, static_cast<double>(rows_ - 1));
  // Nothing is kept of a turn past the first or last row.
  if (to != from + turn) wheelRows_ = 0;
  auto row = static_cast<long>(to);
  setContentOffset(Point{0, offsetForRow(row)});
  settle();
}

void PickerColumn::settle() {
  long row = rowAtOffset(contentOffset().y);
  // Only a change is reported, so coming to rest on the same row again tells the picker nothing.
  if (row == selected_) return;
  selected_ = row;
  if (auto picker = picker_.lock()) picker->columnSettled(component_, row);
}

void PickerColumn::tile() {
  auto picker = picker_.lock();
  Rect visible = bounds();
  // first > last is an empty range, so every row view goes to the spares when the picker is gone,
  // there are no rows or the wheel has no height.
  long first = 0, last = -1;
  if (picker && rows_ > 0 && visible.height() > 0) {
    first = std::max(0L, static_cast<long>(std::floor(visible.minY() / rowHeight_)));
    // Rows overlapping the bounds, which include the offset: at offset -92 and 216 points high,
    // floor(-2.875) clamps to 0 and ceil(124 / 32) - 1 gives row 3.
    last = std::min(rows_ - 1, static_cast<long>(std::ceil(visible.maxY() / rowHeight_)) - 1);
  }
  for (auto it = views_.begin(); it != views_.end();) {
    if (it->first >= first && it->first <= last) {
      ++it;
      continue;
    }
    it->second->removeFromSuperview();
    spare_.push_back(std::move(it->second));
    it = views_.erase(it);
  }
  for (long row = first; row <= last; ++row) {
    std::shared_ptr<View>& view = views_[row];
    if (!view) {
      std::shared_ptr<View> reuse;
      if (!spare_.empty()) {
        // The latest spare is offered to the picker, which may return it or another view.
        reuse = std::move(spare_.back());
        spare_.pop_back();
      }
      view = picker->makeRowView(row, component_, reuse);
      addSubview(view);
    }
    view->setFrame(Rect(0, static_cast<double>(row) * rowHeight_, visible.width(), rowHeight_));
  }
}

}  // namespace ui::detail
