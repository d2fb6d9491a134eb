// The input bar: a transparent host over the whole screen whose bottom strip holds a growing
// text view and a send button. While the keyboard is up the strip rides on it and the host dims
// the screen and takes every touch (a tap closes the keyboard); while it is down only the strip
// takes touches, resting at the bottom (defaultShowToolBar) or just below the screen. The strip
// grows upward with the text. The send button hands the text to inputDelegate, and clears it
// and closes the keyboard only when the screen accepted it. Style 0 is the plain 56-point bar,
// style 1 a 110-point bar with a reason line and a close button. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/notification.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/gestures/gesture_recognizer.h"
#include "platform/ui/views/view.h"
#include "tvl_ios/ui/input/BHExpandingTextView.h"

class BHInputToolbarViewDelegate : public BHExpandingTextViewDelegate {
 public:
  // The send button with the current text; YES when the screen took it. Optional.
  virtual std::optional<bool> inputButtonPressed(const std::string& text) { return std::nullopt; }
};

class BHInputToolbarView : public ui::View,
                           public BHExpandingTextViewDelegate,
                           public ui::GestureRecognizerDelegate {
 public:
  static constexpr double kPlainHeight = 56;
  static constexpr double kReasonHeight = 110;

  static std::shared_ptr<BHInputToolbarView> createWithSuperViewFrame(
      const ui::Rect& superViewFrame, long maxInputNumber, unsigned long style,
      const std::string& title);
  // The screen's bounds, no maximum, style 0, no title.
  static std::shared_ptr<BHInputToolbarView> create();

  ui::Rect superViewFrame() const { return superViewFrame_; }
  long maxInputNumber() const { return maxInputNumber_; }
  unsigned long style() const { return style_; }
  const std::string& title() const { return title_; }
  const std::shared_ptr<ui::View>& toolbarContentView() const { return toolbarContentView_; }
  const std::shared_ptr<BHExpandingTextView>& textView() const { return textView_; }
  const std::shared_ptr<ui::Button>& sendButton() const { return sendButton_; }
  bool defaultShowToolBar() const { return defaultShowToolBar_; }
  void setDefaultShowToolBar(bool show);
  bool keyboardIsVisible() const { return keyboardIsVisible_; }
  void setKeyboardIsVisible(bool visible);
  std::shared_ptr<BHInputToolbarViewDelegate> inputDelegate() const {
    return inputDelegate_.lock();
  }
  void setInputDelegate(std::weak_ptr<BHInputToolbarViewDelegate> delegate) {
    inputDelegate_ = std::move(delegate);
  }
  // The strip's height by style.
  double baseHeight() const { return style_ == 1 ? kReasonHeight : kPlainHeight; }

  // Starts (YES) or stops following the keyboard.
  void registNotification(bool regist);
  void cancelEdit();
  void inputButtonPressed();

  bool pointInside(ui::Point point, const ui::Event* event) const override;

  // The text view's callbacks, forwarded to inputDelegate.
  std::optional<bool> expandingTextViewShouldBeginEditing(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;
  std::optional<bool> expandingTextViewShouldEndEditing(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;
  void expandingTextViewDidBeginEditing(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;
  void expandingTextViewDidEndEditing(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;
  std::optional<bool> shouldChangeTextInRange(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView, ui::Range range,
      const std::string& text) override;
  void expandingTextViewDidChange(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;
  // The strip grows upward by what the text view grows.
  void willChangeHeight(const std::shared_ptr<BHExpandingTextView>& expandingTextView,
                        float height) override;
  void didChangeHeight(const std::shared_ptr<BHExpandingTextView>& expandingTextView,
                       float height) override;
  void expandingTextViewDidChangeSelection(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;
  std::optional<bool> expandingTextViewShouldReturn(
      const std::shared_ptr<BHExpandingTextView>& expandingTextView) override;

  // Touches on the text view are its own, so a tap there starts editing.
  std::optional<bool> shouldReceiveTouch(const std::shared_ptr<ui::GestureRecognizer>& recognizer,
                                         const std::shared_ptr<ui::Touch>& touch) override;

 private:
  BHInputToolbarView() = default;
  void build(const ui::Rect& superViewFrame, long maxInputNumber, unsigned long style,
             const std::string& title);
  void keyboardWillShow(const base::Notification& notification);
  void keyboardWillHide(const base::Notification& notification);

  ui::Rect superViewFrame_;
  long maxInputNumber_ = 0;
  unsigned long style_ = 0;
  std::string title_;
  std::shared_ptr<ui::View> toolbarContentView_;
  std::shared_ptr<BHExpandingTextView> textView_;
  std::shared_ptr<ui::Button> sendButton_;
  bool defaultShowToolBar_ = true;
  bool keyboardIsVisible_ = false;
  std::weak_ptr<BHInputToolbarViewDelegate> inputDelegate_;
};
