// A text view that grows and shrinks with its text between a minimum and a maximum number of
// lines (1 and 13 at first), scrolling only once it is at the maximum, with a placeholder and an
// input limit: a change that would make the text longer than maxInputNumber UTF-16 units is
// refused with the toast "评论内容不能超过%ld个字". The inner text view sits at the bounds
// inset by 3 points over the stretched "textbg" picture. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/view.h"
#include "tvl_ios/ui/input/BHExpandingTextViewInternal.h"

class BHExpandingTextView;

// Every operation is optional; those that answer return nullopt when not implemented.
class BHExpandingTextViewDelegate {
 public:
  virtual ~BHExpandingTextViewDelegate() = default;
  virtual std::optional<bool> expandingTextViewShouldBeginEditing(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) {
    return std::nullopt;
  }
  virtual std::optional<bool> expandingTextViewShouldEndEditing(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) {
    return std::nullopt;
  }
  virtual void expandingTextViewDidBeginEditing(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) {}
  virtual void expandingTextViewDidEndEditing(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) {}
  // Never sent by the text view itself.
  virtual std::optional<bool> shouldChangeTextInRange(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView, ui::Range range,
      const std::string& text) {
    return std::nullopt;
  }
  virtual void expandingTextViewDidChange(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) {}
  virtual void willChangeHeight(const std::shared_ptr<BHExpandingTextView>& expandingTextView,
                                float height) {}
  virtual void didChangeHeight(const std::shared_ptr<BHExpandingTextView>& expandingTextView,
                               float height) {}
  virtual void expandingTextViewDidChangeSelection(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) {}
  // YES: the return key closes the keyboard instead of inserting a line break.
  virtual std::optional<bool> expandingTextViewShouldReturn(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) {
    return std::nullopt;
  }
};

class BHExpandingTextView : public ui::View, public ui::TextViewDelegate {
 public:
  static constexpr double kInset = 3;
  static constexpr double kHeightAnimationDuration = 0.2;

  static std::shared_ptr<BHExpandingTextView> create(const ui::Rect& frame);

  const std::shared_ptr<BHExpandingTextViewInternal>& internalTextView() const {
    return internalTextView_;
  }
  std::shared_ptr<BHExpandingTextViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<BHExpandingTextViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  unsigned long minimumNumberOfLines() const { return minimumNumberOfLines_; }
  void setMinimumNumberOfLines(unsigned long lines);
  unsigned long maximumNumberOfLines() const { return maximumNumberOfLines_; }
  void setMaximumNumberOfLines(unsigned long lines);
  double minimumHeight() const { return minimumHeight_; }
  double maximumHeight() const { return maximumHeight_; }
  long maxInputNumber() const { return maxInputNumber_; }
  void setMaxInputNumber(long number) { maxInputNumber_ = number; }
  bool animateHeightChange() const { return animateHeightChange_; }
  void setAnimateHeightChange(bool animate) { animateHeightChange_ = animate; }
  bool forceSizeUpdate() const { return forceSizeUpdate_; }
  void setForceSizeUpdate(bool force) { forceSizeUpdate_ = force; }

  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& placeholder);
  const std::shared_ptr<ui::Label>& placeholderLabel() const { return placeholderLabel_; }
  const std::shared_ptr<ui::ImageView>& textViewBackgroundImage() const {
    return textViewBackgroundImage_;
  }

  // Read and written on the inner text view.
  const std::string& text() const { return internalTextView_->text(); }
  // Sets the text and fits the height to it at once.
  void setText(const std::string& text);
  void clearText();
  bool hasText() const { return internalTextView_->hasText(); }
  const ui::Font& font() const { return internalTextView_->font(); }
  // Also measures the line limits again.
  void setFont(const ui::Font& font);
  const ui::Color& textColor() const { return internalTextView_->textColor(); }
  void setTextColor(const ui::Color& color) { internalTextView_->setTextColor(color); }
  ui::TextAlignment textAlignment() const { return internalTextView_->textAlignment(); }
  void setTextAlignment(ui::TextAlignment alignment) {
    internalTextView_->setTextAlignment(alignment);
  }
  ui::Range selectedRange() const { return internalTextView_->selectedRange(); }
  void setSelectedRange(ui::Range range) { internalTextView_->setSelectedRange(range); }
  bool isEditable() const { return internalTextView_->isEditable(); }
  void setEditable(bool editable) { internalTextView_->setEditable(editable); }
  ui::ReturnKeyType returnKeyType() const { return internalTextView_->returnKeyType(); }
  void setReturnKeyType(ui::ReturnKeyType type) { internalTextView_->setReturnKeyType(type); }
  ui::DataDetectorTypes dataDetectorTypes() const { return internalTextView_->dataDetectorTypes(); }
  void setDataDetectorTypes(ui::DataDetectorTypes types) {
    internalTextView_->setDataDetectorTypes(types);
  }
  void scrollRangeToVisible(ui::Range range) { internalTextView_->scrollRangeToVisible(range); }

  // Places the inner view and the picture for the new frame and forces the next height pass.
  void setFrame(const ui::Rect& frame) override;
  // With no text: minimumHeight + 6 high, origin and width kept.
  void sizeToFit();
  bool resignFirstResponder() override;

  // The inner text view's callbacks.
  std::optional<bool> textViewShouldBeginEditing(
      const std::shared_ptr<ui::TextView>& textView) override;
  std::optional<bool> textViewShouldEndEditing(
      const std::shared_ptr<ui::TextView>& textView) override;
  void textViewDidBeginEditing(const std::shared_ptr<ui::TextView>& textView) override;
  void textViewDidEndEditing(const std::shared_ptr<ui::TextView>& textView) override;
  // The input check: an empty deletion, a text over the limit (with the toast) and, when the
  // delegate says so, the return key are refused.
  std::optional<bool> shouldChangeTextInRange(const std::shared_ptr<ui::TextView>& textView,
                                              ui::Range range, const std::string& text) override;
  // The height pass.
  void textViewDidChange(const std::shared_ptr<ui::TextView>& textView) override;
  void textViewDidChangeSelection(const std::shared_ptr<ui::TextView>& textView) override;

 private:
  BHExpandingTextView() = default;
  void build(const ui::Rect& frame);
  std::shared_ptr<BHExpandingTextView> self();
  // The height the inner view needs for `text` at its width.
  double measureHeight(std::string text) const;
  // The height of `lines` lines.
  double heightOfLines(unsigned long lines) const;
  void fitHeight();

  std::shared_ptr<BHExpandingTextViewInternal> internalTextView_;
  std::weak_ptr<BHExpandingTextViewDelegate> delegate_;
  unsigned long minimumNumberOfLines_ = 0;
  unsigned long maximumNumberOfLines_ = 0;
  double minimumHeight_ = 0;
  double maximumHeight_ = 0;
  long maxInputNumber_ = 0;
  bool animateHeightChange_ = true;
  bool forceSizeUpdate_ = false;
  std::string placeholder_;
  std::shared_ptr<ui::Label> placeholderLabel_;
  std::shared_ptr<ui::ImageView> textViewBackgroundImage_;
};
