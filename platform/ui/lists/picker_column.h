// One wheel of a picker view: a vertical scroll view whose rows stop in the band across its
// middle. Its insets let the first and last rows reach the band; a drag comes to rest on the
// nearest row and a notch of the mouse wheel turns it by one row; the row it rests on becomes
// the selection and is reported to the picker. Only the rows inside its bounds have views,
// which the picker provides. Internal to platform/ui.
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/lists/scroll_view.h"

namespace ui {
class PickerView;
}

namespace ui::detail {

class PickerColumn : public ScrollView {
 public:
  PickerColumn(std::weak_ptr<PickerView> picker, long component);

  long rows() const { return rows_; }
  double rowHeight() const { return rowHeight_; }
  // -1 without rows.
  long selectedRow() const { return selected_; }

  // New rows and height: the row views are asked again, the selection is clamped into the
  // rows and shown.
  void configure(long rows, double rowHeight);
  // Shows `row` (clamped) in the band and makes it the selection, telling nobody.
  void showRow(long row);
  std::shared_ptr<View> viewForRow(long row) const;

  void layoutSubviews() override;
  void scrollByWheel(Point notches) override;

 protected:
  void contentOffsetDidChange(Point oldOffset) override;
  Point restingOffsetAfterDrag(Point offset, Point velocity) const override;
  void dragDidComeToRest() override;

 private:
  // Makes the row in the band the selection, telling the picker when it changed.
  void settle();
  void updateInsets();
  void tile();
  double offsetForRow(long row) const;
  long rowAtOffset(double y) const;

  std::weak_ptr<PickerView> picker_;
  long component_;
  long rows_ = 0;
  double rowHeight_ = 32;
  long selected_ = -1;
  // Parts of a notch the wheel turned (touchpads send them), until they make a whole row.
  double wheelRows_ = 0;
  std::map<long, std::shared_ptr<View>> views_;
  std::vector<std::shared_ptr<View>> spare_;
};

}  // namespace ui::detail
