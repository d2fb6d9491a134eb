// The bottom sheet with a date wheel in GMT, so it shows and reports the clock values as set.
// A form sets pickerModel (Date for birthdays, DateAndTime for invitation times) and the
// wheel's date and limits, shows it when a field is tapped, and hears the date only on "确认",
// as the standard description "2016-05-01 18:00:00 +0000" (callers cut its first 11 or 16
// characters). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/lists/date_picker.h"
#include "tvl_ios/ui/lists/TVLPickerSheet.h"

class TVLDatePickerViewDelegate {
 public:
  virtual ~TVLDatePickerViewDelegate() = default;
  // The confirmed date text; optional.
  virtual void selectedItem(const std::shared_ptr<ui::DatePicker>& datePicker,
                            const std::string& item) {}
};

class TVLDatePickerView : public TVLPickerSheet {
 public:
  // Built hidden below the screen.
  static std::shared_ptr<TVLDatePickerView> create();

  std::shared_ptr<TVLDatePickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TVLDatePickerViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::shared_ptr<ui::DatePicker>& datePicker() const { return datePicker_; }
  ui::DatePickerMode pickerModel() const { return datePicker_->datePickerMode(); }
  void setPickerModel(ui::DatePickerMode mode) { datePicker_->setDatePickerMode(mode); }

  void show();
  void cancelDatePickerView();
  void confirmDatePickerView();
  void tapCanclePickerview(const std::shared_ptr<ui::GestureRecognizer>& recognizer) override;

 protected:
  void cancelPressed() override { cancelDatePickerView(); }
  void confirmPressed() override { confirmDatePickerView(); }

 private:
  TVLDatePickerView() = default;

  std::weak_ptr<TVLDatePickerViewDelegate> delegate_;
  std::shared_ptr<ui::DatePicker> datePicker_;
};
