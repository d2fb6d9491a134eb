// A set of spinning wheels (components), each a column of rows of which one, in the band across
// the middle, is selected. Rows show the delegate's title or its view (a view that scrolled
// away is offered back for reuse); only rows inside a wheel's bounds have views. The user
// spins a wheel by dragging it: when it comes to rest on another row the delegate hears
// didSelectRow. Selecting from code does not call the delegate. Row height and component widths
// come from the delegate or defaults (32 points; the width shared equally).
//
// The data source and delegate are held weakly. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/text/attributed_string.h"
#include "platform/ui/views/view.h"

namespace ui {

class PickerView;

namespace detail {
class PickerColumn;
}

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;

  virtual long numberOfComponentsInPickerView(const std::shared_ptr<PickerView>& pickerView) = 0;
  virtual long numberOfRowsInComponent(const std::shared_ptr<PickerView>& pickerView,
                                       long component) = 0;
};

// Every operation is optional; those that answer return nullopt (or null) when not implemented.
class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;

  virtual std::optional<double> widthForComponent(const std::shared_ptr<PickerView>& pickerView,
                                                  long component) {
    return std::nullopt;
  }
  virtual std::optional<double> rowHeightForComponent(const std::shared_ptr<PickerView>& pickerView,
                                                      long component) {
    return std::nullopt;
  }
  virtual std::optional<std::string> titleForRow(const std::shared_ptr<PickerView>& pickerView,
                                                 long row, long component) {
    return std::nullopt;
  }
  virtual std::optional<AttributedString> attributedTitleForRow(
      const std::shared_ptr<PickerView>& pickerView, long row, long component) {
    return std::nullopt;
  }
  // `view` is a row view that scrolled away (null when there is none) to reuse.
  virtual std::shared_ptr<View> viewForRow(const std::shared_ptr<PickerView>& pickerView, long row,
                                           long component, const std::shared_ptr<View>& view) {
    return nullptr;
  }
  virtual void didSelectRow(const std::shared_ptr<PickerView>& pickerView, long row,
                            long component) {}
};

class PickerView : public View {
 public:
  static constexpr double kDefaultRowHeight = 32;
  // Between two wheels, and on both sides of the set when the widths are shared out.
  static constexpr double kComponentSpacing = 5;
  static constexpr double kSideMargin = 8;

  PickerView();
  explicit PickerView(const Rect& frame);
  ~PickerView() override;

  std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
  std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);

  long numberOfComponents();
  long numberOfRowsInComponent(long component);
  // The width of the component's wheel and its row height.
  Size rowSizeForComponent(long component);

  // Row -1 (or a row past the end) is clamped into the rows. Animated spinning ends at once.
  void selectRow(long row, long component, bool animated);
  // -1 when the component has no rows or does not exist.
  long selectedRowInComponent(long component);

  // Asks the data source and delegate again; selections are kept where the rows still exist.
  void reloadAllComponents();
  void reloadComponent(long component);

  // The view showing the row, null when it is off the wheel.
  std::shared_ptr<View> viewForRow(long row, long component);
  // The wheel of a component (a vertical scroll view), for tests that drag it.
  std::shared_ptr<View> wheelForComponent(long component);

  // Two hairlines around the selection band. On by default.
  bool showsSelectionIndicator() const { return showsSelectionIndicator_; }
  void setShowsSelectionIndicator(bool shows);

  void layoutSubviews() override;

 private:
  friend class detail::PickerColumn;

  std::shared_ptr<PickerView> sharedPicker();
  void ensureLoaded();
  // Builds the wheels from the data source, keeping selected rows where possible.
  void rebuild();
  void layoutColumns();
  // The view a wheel shows for a row (the delegate's, or a label with the title).
  std::shared_ptr<View> makeRowView(long row, long component, const std::shared_ptr<View>& reuse);
  void columnSettled(long component, long row);

  std::weak_ptr<PickerViewDataSource> dataSource_;
  std::weak_ptr<PickerViewDelegate> delegate_;
  std::vector<std::shared_ptr<detail::PickerColumn>> columns_;
  std::shared_ptr<View> topLine_;
  std::shared_ptr<View> bottomLine_;
  bool showsSelectionIndicator_ = true;
  bool needsReload_ = true;
  bool building_ = false;
};

}  // namespace ui
