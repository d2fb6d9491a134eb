/*
 * Implements the one-line field on top of TextInput's editing, Control's events and the shared
 * text engine. Delegate questions, where nullopt means yes, gate beginning and ending editing,
 * clearing and the return key. Outcomes are reported as control events and through post() as
 * notifications. editing_ is set in didBecomeFirstResponder and cleared in
 * didResignFirstResponder. shows() reads it, so it decides which overlay views layoutSubviews
 * places, which rectangle contentRect leaves for the text and whether drawRect scrolls the text
 * and draws a caret.
 */
#include "platform/ui/text/text_field.h"

#include <algorithm>
#include <cmath>

#include "platform/base/composed_characters.h"
#include "platform/base/notification_center.h"
#include "platform/base/text.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/text_engine.h"

namespace ui {
namespace {

// The clear button is a square of this side, set this far from the right edge when no right view
// shows.
constexpr double kClearButtonSide = 19;
constexpr double kClearButtonMargin = 5;
// A floor for shrinking to fit even when minimumFontSize_ is lower, as its default of 0 is.
constexpr double kSmallestFontSize = 4;
// Secure entry shows one of these per composed character; sizeof(kSecureDot) - 1 is its byte
// length in the displayed text, which the caret position in drawRect needs.
constexpr char kSecureDot[] = "\u2022";

// The grey disc with a cross that empties the field.
class ClearButton : public Button {
 public:
  void drawRect(GraphicsContext& context, const Rect& rect) const override {
    // Leaves 2 on each side of the disc; a rect 4 or less across draws nothing.
    double side = std::min(rect.width(), rect.height()) - 4;
    if (side <= 0) return;
    Rect disc(rect.midX() - side / 2, rect.midY() - side / 2, side, side);
    // A corner radius of half the side makes the filled square a disc; highlighted draws it at
    // full alpha, otherwise at 0.8.
    context.fillRect(disc, Color::colorWithWhite(0.55, isHighlighted() ? 1 : 0.8), side / 2);
    context.save();
    // Moving the origin to the centre makes each rotation below turn about the centre, so the two
    // bars at plus and minus 45 degrees cross there.
    context.translate(rect.midX(), rect.midY());
    for (double angle : {M_PI / 4, -M_PI / 4}) {
      context.save();
      context.concat(AffineTransform::makeRotation(angle));
      context.fillRect(Rect(-side * 0.28, -0.75, side * 0.56, 1.5), Color::whiteColor());
      context.restore();
    }
    context.restore();
  }
};

// The horizontal inset of the text area for each border style; sizeThatFits adds it on both sides.
double borderInset(TextBorderStyle style) {
  switch (style) {
    case TextBorderStyle::RoundedRect:
      return 7;
    case TextBorderStyle::Line:
    case TextBorderStyle::Bezel:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

TextField::TextField() : TextField(Rect()) {}

TextField::TextField(const Rect& frame)
    : Control(frame), placeholderColor_(Color::colorWithRed(0.78, 0.78, 0.80, 1)) {
  setOpaque(false);
  setContentVerticalAlignment(ContentVerticalAlignment::Center);
}

TextField::~TextField() = default;

// Delegate calls and notifications take the field as a shared_ptr; the callers below skip the
// delegate when this is null.
std::shared_ptr<TextField> TextField::sharedField() {
  return std::static_pointer_cast<TextField>(sharedView());
}

void TextField::setBorderStyle(TextBorderStyle style) {
  borderStyle_ = style;
  // Switching to another style later leaves the white background in place.
  if (style == TextBorderStyle::RoundedRect) setBackgroundColor(Color::whiteColor());
  setNeedsLayout();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
  // The old view is removed only if it is still this field's subview; the new one is added by
  // layoutSubviews once its mode shows it.
  if (leftView_ && leftView_->superview().get() == this) leftView_->removeFromSuperview();
  leftView_ = std::move(view);
  setNeedsLayout();
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  leftViewMode_ = mode;
  setNeedsLayout();
}

void TextField::setRightView(std::shared_ptr<View> view) {
  if (rightView_ && rightView_->superview().get() == this) rightView_->removeFromSuperview();
  rightView_ = std::move(view);
  setNeedsLayout();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
  rightViewMode_ = mode;
  setNeedsLayout();
}

void TextField::setClearButtonMode(TextFieldViewMode mode) {
  clearButtonMode_ = mode;
  setNeedsLayout();
}

// Never, and any other value, hides the view.
bool TextField::shows(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Always:
      return true;
    case TextFieldViewMode::WhileEditing:
      return editing_;
    case TextFieldViewMode::UnlessEditing:
      return !editing_;
    default:
      return false;
  }
}

bool TextField::isClearButtonVisible() const {
  return hasText() && shows(clearButtonMode_);
}

void TextField::clearButtonTapped() {
  std::shared_ptr<TextField> self = sharedField();
  auto d = delegate();
  // The delegate is asked even when the text is already empty; the check for text comes after it.
  if (d && self && !d->textFieldShouldClear(self).value_or(true)) return;
  if (!hasText()) return;
  setText("");
  // setText reports nothing, so the clearing is reported here as if the user had typed it.
  didChangeTextByUser();
}

// --- Editing ---

bool TextField::becomeFirstResponder() {
  // An existing first responder returns true without asking the delegate again.
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  std::shared_ptr<TextField> self = sharedField();
  auto d = delegate();
  if (d && self && !d->textFieldShouldBeginEditing(self).value_or(true)) return false;
  return Control::becomeFirstResponder();
}

void TextField::didBecomeFirstResponder() {
  std::shared_ptr<TextField> self = sharedField();
  // Set before the reports below so that the delegate and action targets already see isEditing()
  // as true.
  editing_ = true;
  if (clearsOnBeginEditing_) setText("");
  // Puts the caret at the end; after clearsOnBeginEditing empties the text, setText has already
  // done this and the call changes nothing.
  setSelectedRange(Range{base::utf16Length(text()), 0});
  setNeedsLayout();
  if (auto d = delegate(); d && self) d->textFieldDidBeginEditing(self);
  sendActionsForControlEvents(ControlEventEditingDidBegin);
  post(TextFieldTextDidBeginEditingNotification);
}

bool TextField::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  std::shared_ptr<TextField> self = sharedField();
  auto d = delegate();
  if (d && self && !d->textFieldShouldEndEditing(self).value_or(true)) return false;
  return Control::resignFirstResponder();
}

void TextField::didResignFirstResponder() {
  // Ends a session only once, even if this is called again.
  if (!editing_) return;
  std::shared_ptr<TextField> self = sharedField();
  // An unfinished composition stays as typed.
  editing_ = false;
  // Setting the same text again drops the marked range and moves the selection to the end, without
  // reporting a change.
  setText(std::string(text()));
  setNeedsLayout();
  if (auto d = delegate(); d && self) d->textFieldDidEndEditing(self);
  sendActionsForControlEvents(ControlEventEditingDidEnd);
  post(TextFieldTextDidEndEditingNotification);
}

bool TextField::shouldReplaceText(Range range, const std::string& replacement) {
  std::shared_ptr<TextField> self = sharedField();
  auto d = delegate();
  // No delegate, or no shared pointer to pass it, allows every change.
  return !d || !self || d->shouldChangeCharactersInRange(self, range, replacement).value_or(true);
}

void TextField::didChangeTextByUser() {
  // Holds the field alive in case an action target or observer releases it during the reports.
  std::shared_ptr<View> keep = sharedView();
  sendActionsForControlEvents(ControlEventEditingChanged);
  post(TextFieldTextDidChangeNotification);
}

bool TextField::returnKeyPressed() {
  std::shared_ptr<TextField> self = sharedField();
  auto d = delegate();
  // Returns true even on refusal, so insertText treats the return key as handled and never puts a
  // line break into the field.
  if (d && self && !d->textFieldShouldReturn(self).value_or(true)) return true;
  // Only a field with some action registered for this event sends it and ends editing.
  if (allControlEvents() & ControlEventEditingDidEndOnExit) {
    sendActionsForControlEvents(ControlEventEditingDidEndOnExit);
    resignFirstResponder();
  }
  return true;
}

void TextField::post(const char* name) {
  base::NotificationCenter::defaultCenter().postNotificationName(name, sharedView());
}

void TextField::endTrackingWithTouch(const Touch& touch, const Event* event) {
  // Touches that end outside the field do not begin editing.
  if (pointInside(touch.locationInView(this), event)) becomeFirstResponder();
}

// --- Layout ---

Rect TextField::contentRect(const Rect& bounds) const {
  // Example: bounds 200 wide with RoundedRect give r from 7 to 193; a shown left view 30 wide
  // moves the start to 30; a visible clear button without a right view has right 195 and minX 176,
  // so the text rect is 146 wide.
  double inset = borderInset(borderStyle_);
  Rect r = bounds.insetBy(inset, 0);
  if (leftView_ && shows(leftViewMode_)) {
    // Left view width is measured from the field's edge, not from the inset, so a left view
    // narrower than the inset moves nothing once w clamps to 0.
    double w = leftViewRectForBounds(bounds).maxX() - r.minX();
    r = Rect(r.minX() + std::max(0.0, w), r.minY(), r.width() - std::max(0.0, w), r.height());
  }
  double rightEdge = r.maxX();
  if (rightView_ && shows(rightViewMode_)) rightEdge = rightViewRectForBounds(bounds).minX();
  // Checked after the right view because the clear button's rect already lies left of any shown
  // right view.
  if (isClearButtonVisible()) rightEdge = clearButtonRectForBounds(bounds).minX();
  return Rect(r.minX(), r.minY(), std::max(0.0, rightEdge - r.minX()), r.height());
}

Rect TextField::textRectForBounds(const Rect& bounds) const {
  return contentRect(bounds);
}

Rect TextField::editingRectForBounds(const Rect& bounds) const {
  return contentRect(bounds);
}

Rect TextField::placeholderRectForBounds(const Rect& bounds) const {
  return contentRect(bounds);
}

Rect TextField::leftViewRectForBounds(const Rect& bounds) const {
  if (!leftView_) return Rect();
  Size s = leftView_->bounds().size;
  // Flush with the left edge of the bounds, ignoring the border inset.
  return Rect(bounds.minX(), bounds.minY() + (bounds.height() - s.height) / 2, s.width, s.height);
}

Rect TextField::rightViewRectForBounds(const Rect& bounds) const {
  if (!rightView_) return Rect();
  Size s = rightView_->bounds().size;
  return Rect(bounds.maxX() - s.width, bounds.minY() + (bounds.height() - s.height) / 2, s.width,
              s.height);
}

Rect TextField::clearButtonRectForBounds(const Rect& bounds) const {
  double right = bounds.maxX() - kClearButtonMargin;
  // Against a shown right view it sits flush with that view's left edge, without the margin.
  if (rightView_ && shows(rightViewMode_)) right = rightViewRectForBounds(bounds).minX();
  return Rect(right - kClearButtonSide, bounds.midY() - kClearButtonSide / 2, kClearButtonSide,
              kClearButtonSide);
}

// Adds the view only when it is not already a subview and removes it only when it is this field's,
// so repeated layouts change nothing.
void TextField::place(const std::shared_ptr<View>& view, bool visible, const Rect& frame) {
  if (!view) return;
  if (!visible) {
    if (view->superview().get() == this) view->removeFromSuperview();
    return;
  }
  if (view->superview().get() != this) addSubview(view);
  view->setFrame(frame);
}

void TextField::layoutSubviews() {
  Rect b = bounds();
  place(leftView_, shows(leftViewMode_), leftViewRectForBounds(b));
  place(rightView_, shows(rightViewMode_), rightViewRectForBounds(b));
  // Created lazily and kept after it is hidden; the action captures a weak pointer so the button
  // does not keep its field alive.
  if (isClearButtonVisible() && !clearButton_) {
    clearButton_ = std::make_shared<ClearButton>();
    std::weak_ptr<TextField> weak = sharedField();
    clearButton_->addAction(
        [weak](const std::shared_ptr<Control>&) {
          if (auto field = weak.lock()) field->clearButtonTapped();
        },
        ControlEventTouchUpInside);
  }
  // Visibility is checked again, since a button made by an earlier layout may now have to be
  // removed.
  place(clearButton_, isClearButtonVisible(), clearButtonRectForBounds(b));
}

std::string TextField::displayedText() const {
  if (!isSecureTextEntry()) return text();
  std::string dots;
  // Counts composed characters, not bytes or UTF-16 units, so a character built from several code
  // points shows one dot.
  for (size_t i = base::composedCharacterCount(text()); i > 0; --i) dots += kSecureDot;
  return dots;
}

double TextField::displayedFontSize() const {
  double size = font_.pointSize();
  // Fits the displayed text measured unwrapped in the full font; the placeholder is never shrunk.
  if (!adjustsFontSize_ || !hasText()) return size;
  AttributedString shown(displayedText());
  detail::TextBlock one;
  one.text = &shown;
  one.font = font_;
  one.wraps = false;
  double needed = detail::TextEngine::shared().measure(one).width;
  double width = textRectForBounds(bounds()).width();
  // The needed <= 0 check also keeps the division below from dividing by zero.
  if (needed <= width || needed <= 0) return size;
  // Example: size 17, width 100, needed 200 gives 8.5; needed 1000 gives 1.7, clamped up to 4 when
  // minimumFontSize is 0. A minimum above the size leaves the size unchanged.
  double smallest = std::min(size, std::max(minimumFontSize_, kSmallestFontSize));
  return std::clamp(size * width / needed, smallest, size);
}

Size TextField::sizeThatFits(Size) const {
  // Measured in the unshrunk font; an empty field is as wide as its placeholder.
  AttributedString shown(hasText() ? displayedText() : placeholder_);
  detail::TextBlock one;
  one.text = &shown;
  one.font = font_;
  one.wraps = false;
  double width = detail::TextEngine::shared().measure(one).width;
  double inset = borderInset(borderStyle_);
  // One line plus 12 for a rounded border, else plus 2; both sizes are rounded up to whole units.
  double height = font_.lineHeight() + (borderStyle_ == TextBorderStyle::RoundedRect ? 12 : 2);
  return Size{std::ceil(width + 2 * inset), std::ceil(height)};
}

void TextField::drawRect(GraphicsContext& context, const Rect& rect) const {
  switch (borderStyle_) {
    case TextBorderStyle::RoundedRect:
      context.strokeRect(rect, Color::colorWithWhite(0.8, 1), 0.5, 5);
      break;
    case TextBorderStyle::Line:
      context.strokeRect(rect, Color::blackColor(), 1);
      break;
    case TextBorderStyle::Bezel:
      context.strokeRect(rect, Color::grayColor(), 1);
      break;
    default:
      break;
  }
  bool empty = !hasText();
  // Each of the three rectangles is contentRect unless a subclass overrides it.
  Rect r = empty ? placeholderRectForBounds(rect)
                 : (editing_ ? editingRectForBounds(rect) : textRectForBounds(rect));
  AttributedString shown(empty ? placeholder_ : displayedText());
  detail::TextBlock block;
  block.text = &shown;
  block.font = font_.fontWithSize(empty ? font_.pointSize() : displayedFontSize());
  block.color = empty ? placeholderColor_ : textColor_;
  // A disabled field draws at 40% of the colour's alpha.
  if (!isEnabled()) block.color = block.color.colorWithAlphaComponent(block.color.alpha() * 0.4);
  block.alignment = alignment_;
  block.numberOfLines = 1;
  detail::TextEngine& engine = detail::TextEngine::shared();
  double lineHeight = block.font.lineHeight();
  // Centres one line of the chosen font vertically in r.
  Point origin{r.minX(), r.minY() + (r.height() - lineHeight) / 2};
  // While editing, a text wider than the field shows its end, where the caret usually is.
  block.wraps = false;
  double needed = engine.measure(block).width;
  if (editing_ && !empty && needed > r.width()) {
    // Example: r 100 wide and text 150 wide start 50 left of r, so the clip below hides the text's
    // beginning and its end shows.
    origin.x = r.maxX() - needed;
  } else {
    block.wraps = true;
    block.width = r.width();
    // Otherwise one line within r's width: editing clips what does not fit, display truncates the
    // tail.
    block.lineBreakMode = editing_ ? LineBreakMode::ByClipping : LineBreakMode::ByTruncatingTail;
  }
  context.save();
  context.clipToRect(r);
  // An empty string is not drawn, but the caret below still is.
  if (shown.length() > 0) context.drawText(block, origin);
  if (editing_ && isFirstResponder()) {
    size_t caret = 0;
    if (!empty) {
      size_t location = selectedRange().location;
      // selectedRange is in UTF-16 units of text(), but the caret is a byte offset into the shown
      // text; with dots, e.g. a caret after "hé" is two composed characters, so two dot lengths
      // in.
      caret = isSecureTextEntry()
                  ? base::composedCharacterCount(base::utf16Prefix(text(), location)) *
                        (sizeof(kSecureDot) - 1)
                  : base::byteOffsetOfUtf16Index(text(), location);
    }
    AttributedString none;
    // An empty field's caret is measured against no text so that it sits where the text would
    // start, not inside the placeholder.
    if (empty) block.text = &none;
    Rect c = engine.caretRect(block, caret);
    // The caret is offset from the same origin as the text, so it follows the text when its end is
    // shown.
    context.fillRect(Rect(origin.x + c.minX(), origin.y + c.minY(), 2, c.height()), tintColor());
  }
  context.restore();
}

}  // namespace ui
