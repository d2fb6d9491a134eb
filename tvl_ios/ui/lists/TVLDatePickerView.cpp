/*
 * Creates the wheel in GMT and hands it to the sheet base via buildSheet. Show, cancel and confirm
 * map onto slideIn and slideOut; only confirm reports to the delegate.
 */
#include "tvl_ios/ui/lists/TVLDatePickerView.h"

#include "platform/base/date_format.h"
#include "platform/base/time_zone.h"

std::shared_ptr<TVLDatePickerView> TVLDatePickerView::create() {
  std::shared_ptr<TVLDatePickerView> sheet(new TVLDatePickerView);
  sheet->datePicker_ = std::make_shared<ui::DatePicker>();
  // With GMT the reported description shows the wheel's clock values without a time-zone shift.
  sheet->datePicker_->setTimeZone(base::TimeZone::gmt());
  sheet->buildSheet(sheet->datePicker_);
  return sheet;
}

void TVLDatePickerView::show() {
  slideIn();
}

void TVLDatePickerView::cancelDatePickerView() {
  slideOut();
}

void TVLDatePickerView::tapCanclePickerview(const std::shared_ptr<ui::GestureRecognizer>&) {
  cancelDatePickerView();
}

void TVLDatePickerView::confirmDatePickerView() {
  slideOut();
  // The sheet slides out before the delegate hears the date, and the date is dropped when the
  // delegate is gone.
  if (auto d = delegate()) d->selectedItem(datePicker_, base::dateDescription(datePicker_->date()));
}
