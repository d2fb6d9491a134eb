// A scrolling, multi-line text input. The text wraps inside the text container: the bounds'
// width less the container inset on each side, less the line-fragment padding at both ends of
// every line. The content size follows the text, so `sizeThatFits` (and contentSize) give the
// height the text needs. A tap on an editable text view makes it the first responder; the
// keyboard then types through TextInput, and the caret is kept in view. The return key inserts a
// line break (offered to the delegate like any change). A long text is laid out a piece at a
// time as it scrolls into view; the content height counts the pieces not shown yet with an
// estimate. Data detectors are kept off: nothing in
// the text is turned into links.
//
// A change by the user is offered to shouldChangeTextInRange, applied, then reported as
// textViewDidChangeSelection, textViewDidChange and TextViewTextDidChangeNotification (object:
// the view). setText reports nothing.
//
// The delegate is held weakly; it is also the scroll view delegate. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/drawing/color.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_attributes.h"
#include "platform/ui/text/text_input.h"

namespace ui {

class TextView;
namespace detail {
class TextColumn;
}

inline constexpr char TextViewTextDidBeginEditingNotification[] =
    "UITextViewTextDidBeginEditingNotification";
inline constexpr char TextViewTextDidChangeNotification[] = "UITextViewTextDidChangeNotification";
inline constexpr char TextViewTextDidEndEditingNotification[] =
    "UITextViewTextDidEndEditingNotification";

using DataDetectorTypes = unsigned;
enum : DataDetectorTypes {
  DataDetectorTypeNone = 0,
  DataDetectorTypePhoneNumber = 1 << 0,
  DataDetectorTypeLink = 1 << 1,
  DataDetectorTypeAddress = 1 << 2,
  DataDetectorTypeCalendarEvent = 1 << 3,
  DataDetectorTypeAll = 0xFFFFFFFF,
};

// Every operation is optional; those that answer return nullopt when not implemented (the
// answer is then yes).
class TextViewDelegate : public ScrollViewDelegate {
 public:
  virtual std::optional<bool> textViewShouldBeginEditing(
      const std::shared_ptr<TextView>& textView) {
    return std::nullopt;
  }
  // Not asked when editing is ended by force.
  virtual std::optional<bool> textViewShouldEndEditing(const std::shared_ptr<TextView>& textView) {
    return std::nullopt;
  }
  virtual void textViewDidBeginEditing(const std::shared_ptr<TextView>& textView) {}
  virtual void textViewDidEndEditing(const std::shared_ptr<TextView>& textView) {}
  // `range` (UTF-16 units) is to become `text` ("\n" for the return key); false refuses. The
  // delegate may put a text of its own in, or end editing, before refusing.
  virtual std::optional<bool> shouldChangeTextInRange(const std::shared_ptr<TextView>& textView,
                                                      Range range, const std::string& text) {
    return std::nullopt;
  }
  virtual void textViewDidChange(const std::shared_ptr<TextView>& textView) {}
  virtual void textViewDidChangeSelection(const std::shared_ptr<TextView>& textView) {}
};

class TextView : public ScrollView, public TextInput {
 public:
  TextView();
  explicit TextView(const Rect& frame);
  ~TextView() override;

  std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);

  // --- Appearance. The system font of 12 points and black by default.
  const Font& font() const { return font_; }
  void setFont(const Font& font);
  const Color& textColor() const { return textColor_; }
  void setTextColor(const Color& color) { textColor_ = color; }
  TextAlignment textAlignment() const { return alignment_; }
  void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }

  // --- The text container. Inset (8, 0, 8, 0) and padding 5 by default.
  EdgeInsets textContainerInset() const { return containerInset_; }
  void setTextContainerInset(const EdgeInsets& inset);
  double lineFragmentPadding() const { return lineFragmentPadding_; }
  void setLineFragmentPadding(double padding);
  // Kept for code that sets it; a long text is always laid out a piece at a time here.
  bool allowsNonContiguousLayout() const { return nonContiguousLayout_; }
  void setAllowsNonContiguousLayout(bool allows) { nonContiguousLayout_ = allows; }
  // The size the text needs at `size.width` (the bounds' width when <= 0): the container
  // insets plus the height of its lines (at least one line).
  Size sizeThatFits(Size size) const override;
  // The caret's rectangle before UTF-16 index `index`, in content coordinates.
  Rect caretRectForIndex(size_t index) const;
  // Scrolls the least needed to show the start of `range`.
  void scrollRangeToVisible(Range range);

  // --- Behaviour.
  bool isEditable() const { return editable_; }
  void setEditable(bool editable);
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool selectable) { selectable_ = selectable; }
  DataDetectorTypes dataDetectorTypes() const { return dataDetectors_; }
  void setDataDetectorTypes(DataDetectorTypes types) { dataDetectors_ = types; }

  // --- Editing.
  bool canBecomeFirstResponder() const override { return editable_; }
  bool usesKeyboard() const override { return true; }
  bool isEditing() const { return editing_; }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  void setBounds(const Rect& bounds) override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void drawRect(GraphicsContext& context, const Rect& rect) const override;

 protected:
  bool acceptsKeyboardInput() const override { return editing_ && isFirstResponder(); }
  bool shouldReplaceText(Range range, const std::string& replacement) override;
  void didChangeTextByUser() override;
  void didChangeSelectionByUser() override;
  void textStorageDidChange() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  std::shared_ptr<TextView> sharedTextView();
  // Width of the lines' text at a bounds width.
  double lineWidth(double boundsWidth) const;
  // The height of the text's lines (at least one) at a bounds width, with the lines in the
  // bounds laid out.
  double textHeight(double boundsWidth) const;
  // The column holding the text at a bounds width.
  detail::TextColumn& column(double boundsWidth) const;
  void updateContentSize();
  void post(const char* name);

  std::weak_ptr<TextViewDelegate> delegate_;
  Font font_ = Font::systemFontOfSize(12);
  Color textColor_ = Color::blackColor();
  TextAlignment alignment_ = TextAlignment::Natural;
  EdgeInsets containerInset_{8, 0, 8, 0};
  double lineFragmentPadding_ = 5;
  bool nonContiguousLayout_ = true;
  bool editable_ = true;
  bool selectable_ = true;
  DataDetectorTypes dataDetectors_ = DataDetectorTypeNone;
  bool editing_ = false;
  // Laid out as it is drawn and measured, so changed from const members too.
  std::unique_ptr<detail::TextColumn> column_;
};

}  // namespace ui
