// A one-line text input: text (or a placeholder while empty) in one font, colour and alignment,
// dots for secure entry, overlay views on the left and right, a clear button, a border style,
// and a delegate that decides what the user may type. A tap makes it the first responder, which
// brings up the keyboard (keyboard.h); the keyboard then types through TextInput.
//
// A change by the user is offered to shouldChangeCharactersInRange, then applied, then reported
// as ControlEventEditingChanged and TextFieldTextDidChangeNotification (object: the field).
// Beginning and ending editing are reported the same way. setText reports nothing.
//
// The delegate is held weakly. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls/control.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/text/text_input.h"

namespace ui {

class Button;
class TextField;

inline constexpr char TextFieldTextDidBeginEditingNotification[] =
    "UITextFieldTextDidBeginEditingNotification";
inline constexpr char TextFieldTextDidChangeNotification[] = "UITextFieldTextDidChangeNotification";
inline constexpr char TextFieldTextDidEndEditingNotification[] =
    "UITextFieldTextDidEndEditingNotification";

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
// When an overlay view (left, right, clear button) shows.
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// Every operation is optional; those that answer return nullopt when not implemented (the
// answer is then yes).
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;

  virtual std::optional<bool> textFieldShouldBeginEditing(
      const std::shared_ptr<TextField>& textField) {
    return std::nullopt;
  }
  virtual void textFieldDidBeginEditing(const std::shared_ptr<TextField>& textField) {}
  // Not asked when editing is ended by force.
  virtual std::optional<bool> textFieldShouldEndEditing(
      const std::shared_ptr<TextField>& textField) {
    return std::nullopt;
  }
  virtual void textFieldDidEndEditing(const std::shared_ptr<TextField>& textField) {}
  // `range` (UTF-16 units of the current text) is to become `string`; false refuses. The
  // delegate may put a text of its own in with setText before refusing.
  virtual std::optional<bool> shouldChangeCharactersInRange(
      const std::shared_ptr<TextField>& textField, Range range, const std::string& string) {
    return std::nullopt;
  }
  virtual std::optional<bool> textFieldShouldClear(const std::shared_ptr<TextField>& textField) {
    return std::nullopt;
  }
  // The return key. Yes also sends ControlEventEditingDidEndOnExit, and a field with an action
  // for that event then ends editing.
  virtual std::optional<bool> textFieldShouldReturn(const std::shared_ptr<TextField>& textField) {
    return std::nullopt;
  }
};

class TextField : public Control, public TextInput {
 public:
  TextField();
  explicit TextField(const Rect& frame);
  ~TextField() override;

  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

  // --- Appearance. The system font of 17 points and black by default.
  const Font& font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
  // Light grey unless set.
  const Color& placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const Color& color) { placeholderColor_ = color; }
  TextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(TextBorderStyle style);
  // A text wider than the field is drawn in a smaller font, down to minimumFontSize.
  bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
  double minimumFontSize() const { return minimumFontSize_; }
  void setMinimumFontSize(double size) { minimumFontSize_ = size; }
  // The font size drawn now, after shrinking to fit (for tests).
  double displayedFontSize() const;
  // The caret is drawn in the tint colour (View::tintColor).

  // --- Overlay views, kept at their own size and centred vertically.
  const std::shared_ptr<View>& leftView() const { return leftView_; }
  void setLeftView(std::shared_ptr<View> view);
  TextFieldViewMode leftViewMode() const { return leftViewMode_; }
  void setLeftViewMode(TextFieldViewMode mode);
  const std::shared_ptr<View>& rightView() const { return rightView_; }
  void setRightView(std::shared_ptr<View> view);
  TextFieldViewMode rightViewMode() const { return rightViewMode_; }
  void setRightViewMode(TextFieldViewMode mode);
  TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode);
  // Whether the clear button shows now (it never shows over an empty text).
  bool isClearButtonVisible() const;
  // What a tap on the clear button does: asks textFieldShouldClear, then empties the text and
  // reports the change as the user's.
  void clearButtonTapped();
  bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
  void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }

  // --- Editing.
  bool isEditing() const { return editing_; }
  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool usesKeyboard() const override { return true; }
  // Asks textFieldShouldBeginEditing; then the did-begin reports.
  bool becomeFirstResponder() override;
  // Asks textFieldShouldEndEditing; then the did-end reports.
  bool resignFirstResponder() override;

  // --- Layout. Rectangles in the bounds, for subclasses to adjust.
  virtual Rect textRectForBounds(const Rect& bounds) const;
  virtual Rect editingRectForBounds(const Rect& bounds) const;
  virtual Rect placeholderRectForBounds(const Rect& bounds) const;
  virtual Rect leftViewRectForBounds(const Rect& bounds) const;
  virtual Rect rightViewRectForBounds(const Rect& bounds) const;
  virtual Rect clearButtonRectForBounds(const Rect& bounds) const;

  void layoutSubviews() override;
  // As high as one line of the font (plus the border), as wide as the text or placeholder.
  Size sizeThatFits(Size size) const override;
  // A touch that ends inside makes the field the first responder.
  void endTrackingWithTouch(const Touch& touch, const Event* event) override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 protected:
  bool acceptsKeyboardInput() const override { return editing_ && isFirstResponder(); }
  bool shouldReplaceText(Range range, const std::string& replacement) override;
  void didChangeTextByUser() override;
  void textStorageDidChange() override { setNeedsLayout(); }
  bool returnKeyPressed() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  std::shared_ptr<TextField> sharedField();
  bool shows(TextFieldViewMode mode) const;
  void place(const std::shared_ptr<View>& view, bool visible, const Rect& frame);
  void post(const char* name);
  // The text as drawn: dots for secure entry.
  std::string displayedText() const;
  Rect contentRect(const Rect& bounds) const;

  std::weak_ptr<TextFieldDelegate> delegate_;
  Font font_ = Font::systemFontOfSize(17);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Natural;
  std::string placeholder_;
  Color placeholderColor_;
  TextBorderStyle borderStyle_ = TextBorderStyle::None;
  bool adjustsFontSize_ = false;
  double minimumFontSize_ = 0;
  std::shared_ptr<View> leftView_;
  TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
  std::shared_ptr<View> rightView_;
  TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
  TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
  std::shared_ptr<Button> clearButton_;
  bool clearsOnBeginEditing_ = false;
  bool editing_ = false;
};

}  // namespace ui
