/*
 * Implements the one-column string picker. create() allocates the view and then calls build(),
 * which makes the sheet its own wheel's data source and delegate and hands the wheel to
 * buildSheet. Scrolling only records selectedItem_. Cancel and a backdrop tap just hide the sheet,
 * and only confirm passes the kept value to the delegate.
 */
#include "tvl_ios/ui/lists/TVLPickerView.h"

#include "platform/ui/app/screen.h"

std::shared_ptr<TVLPickerView> TVLPickerView::create() {
  // build() needs sharedView(), so it runs only after the shared_ptr owns the object.
  std::shared_ptr<TVLPickerView> sheet(new TVLPickerView);
  sheet->build();
  return sheet;
}

void TVLPickerView::build() {
  pickerView_ = std::make_shared<ui::PickerView>();
  pickerView_->setShowsSelectionIndicator(true);
  auto self = std::static_pointer_cast<TVLPickerView>(sharedView());
  pickerView_->setDataSource(self);
  pickerView_->setDelegate(self);
  buildSheet(pickerView_);
}

void TVLPickerView::show() {
  slideIn();
  isShow_ = true;
}

void TVLPickerView::hidden() {
  slideOut();
  isShow_ = false;
}

void TVLPickerView::cancelPickerView() {
  hidden();
}

void TVLPickerView::tapCanclePickerview(const std::shared_ptr<ui::GestureRecognizer>&) {
  hidden();
}

void TVLPickerView::confirmPickerView() {
  hidden();
  // The sheet is hidden before the delegate hears the value left by the last valid didSelectRow or
  // setSelectedItem.
  if (auto d = delegate()) d->selectedItem(pickerView_, selectedItem_);
}

long TVLPickerView::numberOfComponentsInPickerView(const std::shared_ptr<ui::PickerView>&) {
  return 1;
}

long TVLPickerView::numberOfRowsInComponent(const std::shared_ptr<ui::PickerView>&, long) {
  return static_cast<long>(dataSource_.size());
}

std::optional<double> TVLPickerView::widthForComponent(const std::shared_ptr<ui::PickerView>&,
                                                       long) {
  return ui::Screen::mainScreen().bounds().width() - 40;
}

std::optional<double> TVLPickerView::rowHeightForComponent(const std::shared_ptr<ui::PickerView>&,
                                                           long) {
  return 30;
}

std::optional<std::string> TVLPickerView::titleForRow(const std::shared_ptr<ui::PickerView>&,
                                                      long row, long) {
  // An out-of-range row gets no title.
  if (row < 0 || row >= static_cast<long>(dataSource_.size())) return std::nullopt;
  return dataSource_[static_cast<size_t>(row)];
}

void TVLPickerView::didSelectRow(const std::shared_ptr<ui::PickerView>&, long row, long) {
  // An out-of-range row leaves the previous selection untouched.
  if (row >= 0 && row < static_cast<long>(dataSource_.size())) {
    selectedItem_ = dataSource_[static_cast<size_t>(row)];
  }
}
