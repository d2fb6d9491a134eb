/*
 * Keeps the text view's content size in step with its wrapped text and runs editing through the
 * responder calls. One detail::TextColumn is refilled from text(), font, alignment, color and line
 * width each time column is called, so measuring, caret placement and drawing all use the current
 * state. becomeFirstResponder and resignFirstResponder ask the delegate first. The did-become and
 * did-resign hooks set editing_ and report. TextInput's hooks turn user edits into delegate calls,
 * scrolling and notifications.
 */
#include "platform/ui/text/text_view.h"

#include <algorithm>
#include <cmath>

#include "platform/base/notification_center.h"
#include "platform/base/text.h"
#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/text_column.h"

namespace ui {

TextView::TextView() : TextView(Rect()) {}

TextView::TextView(const Rect& frame)
    : ScrollView(frame), column_(std::make_unique<detail::TextColumn>()) {
  setBackgroundColor(Color::whiteColor());
  setAutocapitalizationType(TextAutocapitalizationType::Sentences);
  updateContentSize();
}

TextView::~TextView() = default;

std::shared_ptr<TextView> TextView::sharedTextView() {
  return std::static_pointer_cast<TextView>(sharedView());
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  std::shared_ptr<ScrollViewDelegate> scrolling = delegate_.lock();
  ScrollView::setDelegate(scrolling);
}

void TextView::setFont(const Font& font) {
  font_ = font;
  updateContentSize();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
  containerInset_ = inset;
  updateContentSize();
}

void TextView::setLineFragmentPadding(double padding) {
  // A negative padding is stored as 0, so the padding never widens the line.
  lineFragmentPadding_ = std::max(0.0, padding);
  updateContentSize();
}

void TextView::setEditable(bool editable) {
  editable_ = editable;
  // Making the view read-only while it edits dismisses the keyboard, although the delegate may
  // still refuse the resign.
  if (!editable && isFirstResponder()) resignFirstResponder();
}

// --- Measuring ---

double TextView::lineWidth(double boundsWidth) const {
  // The result is kept at 1 or more so that a very narrow view still gets a positive width: bounds
  // 320, side insets 0 and padding 5 give 310.
  return std::max(
      1.0, boundsWidth - containerInset_.left - containerInset_.right - 2 * lineFragmentPadding_);
}

detail::TextColumn& TextView::column(double boundsWidth) const {
  // The column is refilled on every call, so a change to the font, alignment, color, width or text
  // is picked up without invalidation.
  column_->setText(text());
  column_->setStyle(font_, alignment_, lineWidth(boundsWidth));
  column_->setColor(textColor_);
  return *column_;
}

double TextView::textHeight(double boundsWidth) const {
  detail::TextColumn& lines = column(boundsWidth);
  // The visible bounds are moved into text-container coordinates by subtracting the top inset, so
  // only the lines in view are laid out. One line height is the minimum, so an empty text still
  // measures one line.
  lines.measure(bounds().minY() - containerInset_.top, bounds().maxY() - containerInset_.top);
  return std::max(lines.height(), font_.lineHeight());
}

Size TextView::sizeThatFits(Size size) const {
  // A width of 0 or less means the current bounds width. For example, bounds width 320, insets 8
  // and 8, and text height 41.3 give 320 by 58 (57.3 rounded up).
  double width = size.width > 0 ? size.width : bounds().width();
  double height = containerInset_.top + textHeight(width) + containerInset_.bottom;
  return Size{width, std::ceil(height)};
}

void TextView::updateContentSize() {
  Size needed = sizeThatFits(Size{bounds().width(), 0});
  // The content width always equals the bounds width, so the text only scrolls vertically.
  setContentSize(Size{bounds().width(), needed.height});
}

void TextView::setBounds(const Rect& bounds) {
  // The old bounds are taken before the base call replaces them, so the size and origin can be
  // compared afterwards.
  Rect old = this->bounds();
  ScrollView::setBounds(bounds);
  // Scrolling lays out the pieces coming into view, which may correct the height.
  if (bounds.width() != old.width() || bounds.origin != old.origin ||
      bounds.height() != old.height())
    updateContentSize();
}

Rect TextView::caretRectForIndex(size_t index) const {
  // The column places the caret by byte offset, so the UTF-16 index is converted first. The
  // rectangle is then shifted into content coordinates by the left inset plus padding and the top
  // inset. It is 2 wide, and it uses the font's line height when the column gives no height.
  Rect c = column(bounds().width()).caretRect(base::byteOffsetOfUtf16Index(text(), index));
  double height = c.height() > 0 ? c.height() : font_.lineHeight();
  return Rect(containerInset_.left + lineFragmentPadding_ + c.minX(),
              containerInset_.top + c.minY(), 2, height);
}

void TextView::scrollRangeToVisible(Range range) {
  Rect caret = caretRectForIndex(range.location);
  // The bottom inset is added below the caret so that scrolling leaves that margin visible rather
  // than putting the caret flush with the edge. The scroll is not animated.
  scrollRectToVisible(
      Rect(caret.minX(), caret.minY(), caret.width(), caret.height() + containerInset_.bottom),
      false);
}

// --- Editing ---

bool TextView::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  std::shared_ptr<TextView> self = sharedTextView();
  auto d = delegate();
  // The delegate's nullopt counts as yes, and the delegate is not asked without a shared self.
  if (d && self && !d->textViewShouldBeginEditing(self).value_or(true)) return false;
  return ScrollView::becomeFirstResponder();
}

void TextView::didBecomeFirstResponder() {
  std::shared_ptr<TextView> self = sharedTextView();
  editing_ = true;
  // Editing always starts with an empty selection at the end of the text, counted in UTF-16 units.
  setSelectedRange(Range{base::utf16Length(text()), 0});
  if (auto d = delegate(); d && self) d->textViewDidBeginEditing(self);
  post(TextViewTextDidBeginEditingNotification);
}

bool TextView::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  std::shared_ptr<TextView> self = sharedTextView();
  auto d = delegate();
  if (d && self && !d->textViewShouldEndEditing(self).value_or(true)) return false;
  return ScrollView::resignFirstResponder();
}

void TextView::didResignFirstResponder() {
  // This guard stops the end from being reported twice, or without a matching begin.
  if (!editing_) return;
  std::shared_ptr<TextView> self = sharedTextView();
  editing_ = false;
  // Setting the text from code ends an unfinished composition and keeps the marked text as it
  // stands, and it tells the delegate of no change.
  if (markedTextRange()) setText(std::string(text()));
  if (auto d = delegate(); d && self) d->textViewDidEndEditing(self);
  post(TextViewTextDidEndEditingNotification);
}

bool TextView::shouldReplaceText(Range range, const std::string& replacement) {
  std::shared_ptr<TextView> self = sharedTextView();
  auto d = delegate();
  // No delegate, no shared self, or an unanswered question all allow the change.
  return !d || !self || d->shouldChangeTextInRange(self, range, replacement).value_or(true);
}

void TextView::textStorageDidChange() {
  updateContentSize();
}

void TextView::didChangeSelectionByUser() {
  std::shared_ptr<TextView> self = sharedTextView();
  if (auto d = delegate(); d && self) d->textViewDidChangeSelection(self);
}

void TextView::didChangeTextByUser() {
  std::shared_ptr<TextView> self = sharedTextView();
  // Without a shared self, the view neither scrolls nor reports anything.
  if (!self) return;
  scrollRangeToVisible(selectedRange());
  if (auto d = delegate()) d->textViewDidChange(self);
  post(TextViewTextDidChangeNotification);
}

void TextView::post(const char* name) {
  base::NotificationCenter::defaultCenter().postNotificationName(name, sharedView());
}

void TextView::touchesEnded(const TouchSet& touches, const Event* event) {
  // A touch ending inside an editable view starts editing instead of reaching the scroll view.
  if (!touches.empty() && editable_ && pointInside(touches.front()->locationInView(this), event)) {
    becomeFirstResponder();
    return;
  }
  ScrollView::touchesEnded(touches, event);
}

void TextView::drawRect(GraphicsContext& context, const Rect& rect) const {
  Point origin{containerInset_.left + lineFragmentPadding_, containerInset_.top};
  column(rect.width())
      .draw(context, origin, rect.minY() - containerInset_.top, rect.maxY() - containerInset_.top);
  // The caret is a tint-colored bar at the start of the selection, painted only while this view
  // edits.
  if (editing_ && isFirstResponder()) {
    context.fillRect(caretRectForIndex(selectedRange().location), tintColor());
  }
}

}  // namespace ui
