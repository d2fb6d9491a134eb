// The theme row of the launch form and the modify screen: a title, a multi-line text view and a
// placeholder over it. Every change is cut to maxInputNumber bytes (the shared limit helper,
// which hints the cut), handed to inputBlock without U+2006, and measured: a height that
// differs from origHeight (at least 34) goes to the delegate, whose reload sets the new
// origHeight. From its interface file (fromNib). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/text/text_view.h"

class TVLLaunchThemeCellDelegate {
 public:
  virtual ~TVLLaunchThemeCellDelegate() = default;
  virtual void textFieldFrameChangedToHeight(double height) {}
  virtual void textViewShouldBeginEditing() {}
};

class TVLLaunchThemeCell : public ui::TableViewCell, public ui::TextViewDelegate {
 public:
  static constexpr double kMinTextHeight = 34;
  static std::shared_ptr<TVLLaunchThemeCell> fromNib(const std::string& reuseIdentifier);

  explicit TVLLaunchThemeCell(const std::string& reuseIdentifier);

  // The row height for a theme: the text measured as the row does in the screen width less
  // 105, at least 34, plus 16.
  static double heighForRowWithContent(const std::string& text);
  // The height the row measures for `text` in `width`: rounded up, at least 34.
  static double textHeight(const std::string& text, double width);

  const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<ui::Label>& placeHolderLabel() const { return placeHolderLabel_; }
  const std::shared_ptr<ui::TextView>& contentTextView() const { return contentTextView_; }
  void setDelegate(std::weak_ptr<TVLLaunchThemeCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  long maxInputNumber() const { return maxInputNumber_; }
  void setMaxInputNumber(long maxInputNumber) { maxInputNumber_ = maxInputNumber; }
  void setInputBlock(std::function<void(const std::string&)> block) {
    inputBlock_ = std::move(block);
  }
  double origHeight() const { return origHeight_; }
  void setOrigHeight(double origHeight) { origHeight_ = origHeight; }
  // Lays the text view out for `rowHeight`.
  void layoutForRowHeight(double rowHeight);

  std::optional<bool> textViewShouldBeginEditing(
      const std::shared_ptr<ui::TextView>& textView) override;
  std::optional<bool> shouldChangeTextInRange(const std::shared_ptr<ui::TextView>& textView,
                                              ui::Range range, const std::string& text) override;
  void textViewDidChange(const std::shared_ptr<ui::TextView>& textView) override;

 private:
  void showPlaceholderForText();

  std::shared_ptr<ui::Label> titleLabel_;
  std::shared_ptr<ui::Label> placeHolderLabel_;
  std::shared_ptr<ui::TextView> contentTextView_;
  std::weak_ptr<TVLLaunchThemeCellDelegate> delegate_;
  long maxInputNumber_ = 0;
  std::function<void(const std::string&)> inputBlock_;
  double origHeight_ = kMinTextHeight;
};
