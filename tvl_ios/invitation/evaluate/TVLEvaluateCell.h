// The text row of the evaluation screen: a text view with a placeholder, kept within
// maxInputNumber bytes (an ideograph counts 2; the excess is removed with the hint). After every
// change it hands the text to inputBlock, measures it, and tells its delegate the new height
// when it differs from origHeight, so the screen can grow the row. A typed return closes the
// keyboard and stays in the text. Object 2 of the interface file "TVLEvaluationListCell"
// (TVLEvaluateCellsNib.h). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/text/text_view.h"

namespace base {
class Notification;
}

inline constexpr char kTVLEvaluteCellReuseIdentifier[] = "kTVLEvaluteCellReuseIdentifier";

class TVLEvaluateCellDelegate {
 public:
  virtual ~TVLEvaluateCellDelegate() = default;
  virtual void textFieldFrameChangedToHeight(double height) = 0;
};

class TVLEvaluateCell : public ui::TableViewCell, public ui::TextViewDelegate {
 public:
  // The room around the text view, above and below.
  static constexpr double kVerticalMargin = 20;
  static constexpr double kMinTextHeight = 30;
  // The text view is as wide as the screen less this.
  static constexpr double kTextInset = 110;

  TVLEvaluateCell();
  ~TVLEvaluateCell() override;

  // The text view's delegate and the text-change observation.
  void awakeFromNib() override;

  // The row's height for `content`: its height wrapped at the screen width less kTextInset in
  // the 15-point system font, rounded up, at least kMinTextHeight, plus kVerticalMargin.
  static double heighForRowWithContent(std::string_view content);
  // The same height without the margin, wrapped at `width`.
  static double textHeight(std::string_view content, double width);

  long maxInputNumber() const { return maxInputNumber_; }
  void setMaxInputNumber(long limit) { maxInputNumber_ = limit; }
  double origHeight() const { return origHeight_; }
  void setOrigHeight(double height) { origHeight_ = height; }
  std::shared_ptr<TVLEvaluateCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TVLEvaluateCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void setInputBlock(std::function<void(const std::string& text)> block) {
    inputBlock_ = std::move(block);
  }
  // Shows `text` (for a reused or reloaded row) without reporting a change.
  void showText(const std::string& text);

  void textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& textView) override;
  std::optional<bool> shouldChangeTextInRange(const std::shared_ptr<ui::TextView>& textView,
                                              ui::Range range, const std::string& text) override;

  // Outlets.
  std::shared_ptr<ui::TextView> evaluteContent;
  std::shared_ptr<ui::Label> placeHolderLabel;

 private:
  void textChanged(const base::Notification& notification);
  void updatePlaceholder();

  long maxInputNumber_ = 0;
  double origHeight_ = kMinTextHeight;
  std::weak_ptr<TVLEvaluateCellDelegate> delegate_;
  std::function<void(const std::string& text)> inputBlock_;
};
