// The bottom sheet with a one-column wheel of strings. A form creates it once, adds it to its
// view, fills dataSource, preselects a row on pickerView() with the same string in
// selectedItem, and shows it when a field is tapped; the delegate hears selectedItem only on
// "确认". The sheet is its wheel's data source and delegate; the area picker derives from it and
// answers those operations itself. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/lists/picker_view.h"
#include "tvl_ios/ui/lists/TVLPickerSheet.h"

class TVLPickerViewDelegate {
 public:
  virtual ~TVLPickerViewDelegate() = default;
  // The confirmed value (nullopt when none was ever selected); optional.
  virtual void selectedItem(const std::shared_ptr<ui::PickerView>& pickerView,
                            const std::optional<std::string>& item) {}
};

class TVLPickerView : public TVLPickerSheet,
                      public ui::PickerViewDataSource,
                      public ui::PickerViewDelegate {
 public:
  // Built hidden below the screen.
  static std::shared_ptr<TVLPickerView> create();

  std::shared_ptr<TVLPickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TVLPickerViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  const std::vector<std::string>& dataSource() const { return dataSource_; }
  void setDataSource(std::vector<std::string> rows) { dataSource_ = std::move(rows); }
  const std::shared_ptr<ui::PickerView>& pickerView() const { return pickerView_; }
  const std::optional<std::string>& selectedItem() const { return selectedItem_; }
  void setSelectedItem(std::optional<std::string> item) { selectedItem_ = std::move(item); }
  bool isShow() const { return isShow_; }

  void show();
  void hidden();
  void cancelPickerView();
  void confirmPickerView();
  void tapCanclePickerview(const std::shared_ptr<ui::GestureRecognizer>& recognizer) override;

  // The wheel: one component of dataSource, rows 30 points high, screen width - 40 wide.
  long numberOfComponentsInPickerView(const std::shared_ptr<ui::PickerView>& pickerView) override;
  long numberOfRowsInComponent(const std::shared_ptr<ui::PickerView>& pickerView,
                               long component) override;
  std::optional<double> widthForComponent(const std::shared_ptr<ui::PickerView>& pickerView,
                                          long component) override;
  std::optional<double> rowHeightForComponent(const std::shared_ptr<ui::PickerView>& pickerView,
                                              long component) override;
  std::optional<std::string> titleForRow(const std::shared_ptr<ui::PickerView>& pickerView,
                                         long row, long component) override;
  void didSelectRow(const std::shared_ptr<ui::PickerView>& pickerView, long row,
                    long component) override;

 protected:
  TVLPickerView() = default;
  // Builds the wheel and the sheet; create() calls it once the sheet is owned.
  void build();
  void cancelPressed() override { cancelPickerView(); }
  void confirmPressed() override { confirmPickerView(); }

 private:
  std::weak_ptr<TVLPickerViewDelegate> delegate_;
  std::vector<std::string> dataSource_;
  std::shared_ptr<ui::PickerView> pickerView_;
  std::optional<std::string> selectedItem_;
  bool isShow_ = false;
};
