/*
 * Builds a search bar view around one text field that shows a magnifier on its left and, on
 * request, a cancel button made once and kept. The field's delegate and its editing-changed action
 * forward every field event to the bar's private field methods, which get a shared pointer to the
 * bar and then tell the display controller, if it is still alive, and the bar's delegate. Subviews
 * are added only once the bar is reachable through sharedView, on layout or on becoming first
 * responder. Layout puts the field between the margins and the cancel button, when shown, at the
 * right edge.
 */
#include "platform/ui/text/search_bar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/text/search_display_controller.h"

namespace ui {
namespace {

constexpr double kBarHeight = 44;
constexpr double kFieldHeight = 28;
constexpr double kMargin = 8;
constexpr double kCancelWidth = 52;
constexpr char kCancelTitle[] = "取消";

// The magnifier on the left of the field.
class MagnifierView : public View {
 public:
  MagnifierView() : View(Rect(0, 0, 26, 14)) {
    setOpaque(false);
    setUserInteractionEnabled(false);
  }
  void drawRect(GraphicsContext& context, const Rect& rect) const override {
    Color grey = Color::colorWithWhite(0.56, 1);
    Rect lens(rect.minX() + 8, rect.minY() + 1, 9, 9);
    // A corner radius of half the width strokes the 9-point square as a circle.
    context.strokeRect(lens, grey, 1.3, lens.width() / 2);
    context.save();
    // The handle starts at the lens's lower right and is a thin rectangle turned 45 degrees.
    context.translate(lens.maxX() - 1, lens.maxY() - 1);
    context.concat(AffineTransform::makeRotation(M_PI / 4));
    context.fillRect(Rect(0, -0.7, 4.5, 1.4), grey);
    context.restore();
  }
};

}  // namespace

// The field's delegate: hands every question and report to the bar.
class SearchBar::FieldDelegate : public TextFieldDelegate {
 public:
  explicit FieldDelegate(SearchBar* bar) : bar_(bar) {}

  std::optional<bool> textFieldShouldBeginEditing(const std::shared_ptr<TextField>&) override {
    return bar_->fieldShouldBegin();
  }
  void textFieldDidBeginEditing(const std::shared_ptr<TextField>&) override {
    bar_->fieldDidBegin();
  }
  std::optional<bool> textFieldShouldEndEditing(const std::shared_ptr<TextField>&) override {
    return bar_->fieldShouldEnd();
  }
  void textFieldDidEndEditing(const std::shared_ptr<TextField>&) override { bar_->fieldDidEnd(); }
  std::optional<bool> shouldChangeCharactersInRange(const std::shared_ptr<TextField>&, Range range,
                                                    const std::string& string) override {
    return bar_->fieldShouldChange(range, string);
  }
  std::optional<bool> textFieldShouldReturn(const std::shared_ptr<TextField>&) override {
    bar_->searchKeyPressed();
    // Reports the search key to the bar and answers false whatever the bar's delegate does.
    return false;
  }
  void fieldChanged() { bar_->fieldDidChange(); }

 private:
  SearchBar* bar_;  // owns this
};

SearchBar::SearchBar() : SearchBar(Rect(0, 0, 320, kBarHeight)) {}

SearchBar::SearchBar(const Rect& frame)
    : View(frame),
      fieldDelegate_(std::make_shared<FieldDelegate>(this)),
      field_(std::make_shared<TextField>()) {
  field_->setDelegate(fieldDelegate_);
  field_->setBackgroundColor(Color::whiteColor());
  field_->layer().setCornerRadius(5);
  field_->setFont(Font::systemFontOfSize(14));
  field_->setReturnKeyType(ReturnKeyType::Search);
  field_->setEnablesReturnKeyAutomatically(true);
  field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
  field_->setLeftView(std::make_shared<MagnifierView>());
  field_->setLeftViewMode(TextFieldViewMode::Always);
  // The field may outlive the bar; the bar's delegate object does not.
  std::weak_ptr<FieldDelegate> weak = fieldDelegate_;
  field_->addAction(
      [weak](const std::shared_ptr<Control>&) {
        if (auto d = weak.lock()) d->fieldChanged();
      },
      ControlEventEditingChanged);
}

SearchBar::~SearchBar() = default;

std::shared_ptr<SearchBar> SearchBar::sharedBar() {
  return std::static_pointer_cast<SearchBar>(sharedView());
}

void SearchBar::ensureParts() {
  // Until sharedView gives the bar, as during construction, nothing is added; after that the field
  // is added once.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(field_);
}

const std::string& SearchBar::text() const {
  return field_->text();
}

void SearchBar::setText(std::string_view text) {
  field_->setText(text);
}

const std::string& SearchBar::placeholder() const {
  return field_->placeholder();
}

void SearchBar::setPlaceholder(std::string placeholder) {
  field_->setPlaceholder(std::move(placeholder));
}

TextAutocapitalizationType SearchBar::autocapitalizationType() const {
  return field_->autocapitalizationType();
}

void SearchBar::setAutocapitalizationType(TextAutocapitalizationType type) {
  field_->setAutocapitalizationType(type);
}

TextAutocorrectionType SearchBar::autocorrectionType() const {
  return field_->autocorrectionType();
}

void SearchBar::setAutocorrectionType(TextAutocorrectionType type) {
  field_->setAutocorrectionType(type);
}

KeyboardType SearchBar::keyboardType() const {
  return field_->keyboardType();
}

void SearchBar::setKeyboardType(KeyboardType type) {
  field_->setKeyboardType(type);
}

void SearchBar::setBarTintColor(std::optional<Color> color) {
  barTintColor_ = std::move(color);
}

// No change returns at once; the button is made on the first show and kept while hidden, and the
// immediate layout adds or removes it.
void SearchBar::setShowsCancelButton(bool shows, bool) {
  if (shows == showsCancel_) return;
  showsCancel_ = shows;
  if (shows && !cancel_) {
    cancel_ = Button::buttonWithType(ButtonType::System);
    cancel_->setTitle(std::string(kCancelTitle), ControlStateNormal);
    cancel_->titleLabel()->setFont(Font::systemFontOfSize(16));
    // Weak, since the bar owns the button and its action; if the bar is not yet shared the pointer
    // is empty and taps do nothing.
    std::weak_ptr<SearchBar> weak = sharedBar();
    cancel_->addAction(
        [weak](const std::shared_ptr<Control>&) {
          if (auto bar = weak.lock()) bar->cancelButtonTapped();
        },
        ControlEventTouchUpInside);
  }
  setNeedsLayout();
  layoutIfNeeded();
}

std::shared_ptr<Button> SearchBar::cancelButton() const {
  // A hidden button reads as null even though it is kept.
  return showsCancel_ ? cancel_ : nullptr;
}

void SearchBar::cancelButtonTapped() {
  std::shared_ptr<SearchBar> self = sharedBar();
  if (!self) return;
  if (auto d = delegate()) d->searchBarCancelButtonClicked(self);
  // On cancel the delegate hears first and the display controller second.
  if (auto display = displayController_.lock()) display->searchBarCancelled();
}

bool SearchBar::becomeFirstResponder() {
  ensureParts();
  return field_->becomeFirstResponder();
}

bool SearchBar::resignFirstResponder() {
  return field_->resignFirstResponder();
}

// --- The field's events ---

bool SearchBar::fieldShouldBegin() {
  std::shared_ptr<SearchBar> self = sharedBar();
  auto d = delegate();
  // Editing is allowed when there is no delegate, no shared bar, or a delegate answer of nullopt.
  return !d || !self || d->searchBarShouldBeginEditing(self).value_or(true);
}

void SearchBar::fieldDidBegin() {
  std::shared_ptr<SearchBar> self = sharedBar();
  if (!self) return;
  // On begin the display controller hears before the delegate, the reverse of cancel.
  if (auto display = displayController_.lock()) display->searchBarBeganEditing();
  if (auto d = delegate()) d->searchBarTextDidBeginEditing(self);
}

bool SearchBar::fieldShouldEnd() {
  std::shared_ptr<SearchBar> self = sharedBar();
  auto d = delegate();
  return !d || !self || d->searchBarShouldEndEditing(self).value_or(true);
}

void SearchBar::fieldDidEnd() {
  std::shared_ptr<SearchBar> self = sharedBar();
  if (!self) return;
  if (auto d = delegate()) d->searchBarTextDidEndEditing(self);
}

bool SearchBar::fieldShouldChange(Range range, const std::string& text) {
  std::shared_ptr<SearchBar> self = sharedBar();
  auto d = delegate();
  return !d || !self || d->shouldChangeTextInRange(self, range, text).value_or(true);
}

void SearchBar::fieldDidChange() {
  std::shared_ptr<SearchBar> self = sharedBar();
  if (!self) return;
  if (auto display = displayController_.lock()) display->searchTextChanged();
  if (auto d = delegate()) d->textDidChange(self, text());
}

void SearchBar::searchKeyPressed() {
  std::shared_ptr<SearchBar> self = sharedBar();
  if (!self) return;
  if (auto d = delegate()) d->searchBarSearchButtonClicked(self);
}

// --- Layout and drawing ---

void SearchBar::layoutSubviews() {
  ensureParts();
  Rect b = bounds();
  // At most 28 points and at most the bar's height less 2, never negative: a 20-point bar gets an
  // 18-point field.
  double fieldHeight = std::min(kFieldHeight, std::max(0.0, b.height() - 2));
  double right = b.maxX() - kMargin;
  if (showsCancel_ && cancel_) {
    // Added only when not already the bar's subview, so repeated layouts do not add it again.
    if (cancel_->superview().get() != this) addSubview(cancel_);
    cancel_->setFrame(Rect(b.maxX() - kCancelWidth, b.minY(), kCancelWidth, b.height()));
    // With the button the field ends at its left edge without a margin: in a 320-wide bar the
    // field is 260 wide instead of 304.
    right = b.maxX() - kCancelWidth;
  } else if (cancel_ && cancel_->superview().get() == this) {
    cancel_->removeFromSuperview();
  }
  field_->setFrame(Rect(b.minX() + kMargin, b.midY() - fieldHeight / 2,
                        std::max(0.0, right - b.minX() - kMargin), fieldHeight));
}

Size SearchBar::sizeThatFits(Size size) const {
  // The height is always 44; the width is the asked one only when positive.
  return Size{size.width > 0 ? size.width : bounds().width(), kBarHeight};
}

void SearchBar::drawRect(GraphicsContext& context, const Rect& rect) const {
  // A background image replaces the tint fill entirely.
  if (backgroundImage_) {
    context.drawImage(*backgroundImage_, rect);
    return;
  }
  // An explicit tint wins; otherwise the bar style picks a near black or a light grey.
  Color tint = barTintColor_.value_or(barStyle_ == BarStyle::Black
                                          ? Color::colorWithWhite(0.1, 1)
                                          : Color::colorWithRed(0.79, 0.79, 0.81, 1));
  context.fillRect(rect, tint);
}

}  // namespace ui
