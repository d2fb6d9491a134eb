/*
 * Builds the host view and its bottom strip once, in build. Build hands the view's shared handle
 * to the close and send buttons, the text view and the tap recognizer, so it runs only after a
 * shared_ptr owns the view. Keyboard and height events only move toolbarContentView_ inside the
 * host: keyboardWillShow and keyboardWillHide set its y, willChangeHeight moves its top, and
 * setDefaultShowToolBar changes the host's own height so autoresizing carries the strip with the
 * host's bottom edge. Text view callbacks go on to inputDelegate, and the bar supplies an answer
 * when there is no delegate or it gives none.
 */
#include "tvl_ios/ui/input/BHInputToolbarView.h"

#include "platform/base/notification_center.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/gestures/touch.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/keyboard.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Used for both the fill and the border of the send button.
const ui::Color kRed = rgbColor(251, 94, 94);

// One physical pixel in points, e.g. 0.5 on a 2x screen; used for the hairline and the border
// widths.
double pixel() {
  return 1 / ui::Screen::mainScreen().scale();
}

}  // namespace

std::shared_ptr<BHInputToolbarView> BHInputToolbarView::createWithSuperViewFrame(
    const ui::Rect& superViewFrame, long maxInputNumber, unsigned long style,
    const std::string& title) {
  // The constructor is private, so std::make_shared cannot reach it; the view is owned first and
  // built afterwards.
  std::shared_ptr<BHInputToolbarView> bar(new BHInputToolbarView);
  bar->build(superViewFrame, maxInputNumber, style, title);
  return bar;
}

std::shared_ptr<BHInputToolbarView> BHInputToolbarView::create() {
  return createWithSuperViewFrame(ui::Screen::mainScreen().bounds(), 0, 0, "");
}

void BHInputToolbarView::build(const ui::Rect& superViewFrame, long maxInputNumber,
                               unsigned long style, const std::string& title) {
  setFrame(superViewFrame);
  setBackgroundColor(ui::Color::clearColor());
  maxInputNumber_ = maxInputNumber;
  style_ = style;
  title_ = title;
  superViewFrame_ = superViewFrame;
  auto self = std::static_pointer_cast<BHInputToolbarView>(sharedView());
  // 56 for style 0, 110 for style 1; every strip measurement below is taken from it.
  const double b = baseHeight();
  const double width = superViewFrame.width();

  // The strip starts flush with the host's bottom edge: a 667-point host with style 0 puts its top
  // at 611. The flexible top margin keeps it on the bottom edge when the host's height changes.
  toolbarContentView_ = std::make_shared<ui::View>(
      ui::Rect(0, superViewFrame.height() - b, superViewFrame.width(), b));
  toolbarContentView_->setBackgroundColor(rgbColor(247, 247, 247));
  toolbarContentView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                                           ui::ViewAutoresizingFlexibleTopMargin);
  addSubview(toolbarContentView_);
  // A one-pixel line along the strip's top edge.
  auto hairline = std::make_shared<ui::View>(ui::Rect(0, 0, width, pixel()));
  hairline->setBackgroundColor(rgbColor(225, 225, 225));
  toolbarContentView_->addSubview(hairline);

  // Style 1 spends the top 45 points of its 110-point strip on the reason line and a square close
  // button at the right edge.
  if (style_ == 1) {
    auto reason = std::make_shared<ui::Label>(ui::Rect(0, 0, width, 45));
    reason->setText("请输入变更理由，以便通知您已确认的朋友。");
    reason->setTextAlignment(ui::TextAlignment::Center);
    reason->setFont(ui::Font::systemFontOfSize(13));
    reason->setTextColor(rgbColor(102, 102, 102));
    toolbarContentView_->addSubview(reason);
    auto close = std::make_shared<ui::Button>(ui::Rect(width - 45, 0, 45, 45));
    auto closeImage = ui::Image::imageNamed("reasonClose.png");
    close->setImage(closeImage, ui::ControlStateNormal);
    close->setImage(closeImage, ui::ControlStateHighlighted);
    close->addTarget(self, &BHInputToolbarView::cancelEdit, ui::ControlEventTouchUpInside);
    toolbarContentView_->addSubview(close);
  }

  const double barWidth = toolbarContentView_->bounds().width();
  // The text view leaves 84 points at the right. Its right edge is at barWidth - 76, and the
  // 60-point send button starts at barWidth - 68, leaving an 8-point gap and 8 points to the edge.
  // In style 1 the text view sits at y 62 and is 40 high; in style 0 it sits at y 10 and is 40
  // high (56 - 16).
  ui::Rect textFrame =
      style_ == 1 ? ui::Rect(8, b - 48, barWidth - 84, 40) : ui::Rect(8, 10, barWidth - 84, b - 16);
  textView_ = BHExpandingTextView::create(textFrame);
  textView_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                                 ui::ViewAutoresizingFlexibleRightMargin);
  textView_->setDelegate(self);
  textView_->setMaxInputNumber(maxInputNumber_);
  textView_->layer().setBorderWidth(pixel());
  textView_->layer().setBorderColor(rgbColor(102, 102, 102, 0.7));
  textView_->layer().setCornerRadius(2);
  textView_->setBackgroundColor(ui::Color::whiteColor());
  toolbarContentView_->addSubview(textView_);

  // In style 1 the button lines up with the text view's top (62); in style 0 it is 38 points high
  // at y 10.
  sendButton_ = std::make_shared<ui::Button>(
      style_ == 1 ? ui::Rect(barWidth - 68, textView_->frame().minY(), 60, 40)
                  : ui::Rect(barWidth - 68, 10, 60, b - 18));
  sendButton_->setTitle(title_, ui::ControlStateNormal);
  sendButton_->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  sendButton_->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
  sendButton_->setBackgroundColor(kRed);
  sendButton_->layer().setBorderWidth(pixel());
  sendButton_->layer().setBorderColor(kRed);
  sendButton_->layer().setCornerRadius(2);
  sendButton_->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin |
                                   ui::ViewAutoresizingFlexibleTopMargin);
  sendButton_->addTarget(self, &BHInputToolbarView::inputButtonPressed,
                         ui::ControlEventTouchUpInside);
  toolbarContentView_->addSubview(sendButton_);

  // A tap anywhere on the host closes the keyboard. shouldReceiveTouch, as the recognizer's
  // delegate, lets taps on the text view through.
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(self, &BHInputToolbarView::cancelEdit);
  tap->setDelegate(self);
  addGestureRecognizer(tap);
  // Runs last because it reads superViewFrame_ and, through baseHeight, style_.
  setDefaultShowToolBar(true);
}

void BHInputToolbarView::setDefaultShowToolBar(bool show) {
  defaultShowToolBar_ = show;
  ui::Rect r = frame();
  // With show false the host is baseHeight taller than the screen, e.g. 723 instead of 667. The
  // strip, held to the bottom edge, then sits just below the visible area.
  r.size.height = superViewFrame_.height() + (show ? 0 : baseHeight());
  setFrame(r);
}

void BHInputToolbarView::setKeyboardIsVisible(bool visible) {
  keyboardIsVisible_ = visible;
  // A translucent dark cover (alpha 0.3) over the screen while the keyboard is up.
  setBackgroundColor(visible ? rgbColor(43, 43, 54, 0.3) : ui::Color::clearColor());
}

void BHInputToolbarView::registNotification(bool regist) {
  auto& center = base::NotificationCenter::defaultCenter();
  // Each call first drops this view's observations, so registering twice does not stack a second
  // pair.
  center.removeObserver(this);
  if (!regist) return;
  auto self = std::static_pointer_cast<BHInputToolbarView>(sharedView());
  center.addObserver(self, &BHInputToolbarView::keyboardWillShow, ui::KeyboardWillShowNotification);
  center.addObserver(self, &BHInputToolbarView::keyboardWillHide, ui::KeyboardWillHideNotification);
}

void BHInputToolbarView::keyboardWillShow(const base::Notification& notification) {
  ui::KeyboardInfo info = ui::keyboardInfoFromNotification(notification);
  // The strip's top goes to keyboard height plus the strip above the host's bottom, plus
  // baseHeight more when the host is taller than the screen. Style 0 with a 216-point keyboard:
  // 667 - 56 - 216 = 395 with show true, 723 - 112 - 216 = 395 with show false. Both land on the
  // same spot.
  ui::View::animateWithDuration(info.animationDuration, [this, &info] {
    ui::Rect strip = toolbarContentView_->frame();
    double below = defaultShowToolBar_ ? strip.height() : strip.height() + baseHeight();
    strip.origin.y = frame().height() - below - info.endFrame.height();
    toolbarContentView_->setFrame(strip);
  });
  setKeyboardIsVisible(true);
}

void BHInputToolbarView::keyboardWillHide(const base::Notification& notification) {
  ui::KeyboardInfo info = ui::keyboardInfoFromNotification(notification);
  ui::View::animateWithDuration(info.animationDuration, [this] {
    ui::Rect strip = toolbarContentView_->frame();
    // Puts the strip's top baseHeight above the host's bottom edge, whatever its current height.
    strip.origin.y = frame().height() - baseHeight();
    toolbarContentView_->setFrame(strip);
  });
  setKeyboardIsVisible(false);
}

bool BHInputToolbarView::pointInside(ui::Point point, const ui::Event*) const {
  // With the keyboard up the host takes every touch for the dimming tap. Otherwise only points at
  // or below the strip's top hit it, and the rest fall through to the screen.
  if (keyboardIsVisible_) return true;
  return point.y >= toolbarContentView_->frame().minY();
}

void BHInputToolbarView::cancelEdit() {
  textView_->resignFirstResponder();
}

void BHInputToolbarView::inputButtonPressed() {
  // Without a delegate the button does nothing.
  auto d = inputDelegate();
  if (!d) return;
  // The screen reads the text before it is cleared.
  if (d->inputButtonPressed(textView_->text()).value_or(false)) {
    textView_->clearText();
    textView_->resignFirstResponder();
  }
}

std::optional<bool> BHInputToolbarView::expandingTextViewShouldBeginEditing(
    const std::shared_ptr<BHExpandingTextView>& view) {
  if (auto d = inputDelegate()) {
    // A delegate's answer is returned as is, and the bar then does not start observing the
    // keyboard. Only when there is no answer does it register and allow editing.
    if (auto answer = d->expandingTextViewShouldBeginEditing(view)) return answer;
  }
  registNotification(true);
  return true;
}

std::optional<bool> BHInputToolbarView::expandingTextViewShouldEndEditing(
    const std::shared_ptr<BHExpandingTextView>& view) {
  auto d = inputDelegate();
  // No delegate or no answer means yes.
  return d ? d->expandingTextViewShouldEndEditing(view).value_or(true) : true;
}

void BHInputToolbarView::expandingTextViewDidBeginEditing(
    const std::shared_ptr<BHExpandingTextView>& view) {
  if (auto d = inputDelegate()) d->expandingTextViewDidBeginEditing(view);
}

void BHInputToolbarView::expandingTextViewDidEndEditing(
    const std::shared_ptr<BHExpandingTextView>& view) {
  if (auto d = inputDelegate()) d->expandingTextViewDidEndEditing(view);
}

std::optional<bool> BHInputToolbarView::shouldChangeTextInRange(
    const std::shared_ptr<BHExpandingTextView>& view, ui::Range range, const std::string& text) {
  auto d = inputDelegate();
  return d ? d->shouldChangeTextInRange(view, range, text).value_or(true) : true;
}

void BHInputToolbarView::expandingTextViewDidChange(
    const std::shared_ptr<BHExpandingTextView>& view) {
  if (auto d = inputDelegate()) d->expandingTextViewDidChange(view);
}

void BHInputToolbarView::willChangeHeight(const std::shared_ptr<BHExpandingTextView>& view,
                                          float height) {
  // d is the old text height minus the new one. Growing from 40 to 58 gives d = -18: the strip's
  // top rises by 18 and its height grows by 18, so its bottom stays put.
  double d = textView_->frame().height() - height;
  ui::Rect strip = toolbarContentView_->frame();
  strip.origin.y += d;
  strip.size.height -= d;
  toolbarContentView_->setFrame(strip);
  // The delegate hears the new height after the strip has moved.
  if (auto delegate = inputDelegate()) delegate->willChangeHeight(view, height);
}

void BHInputToolbarView::didChangeHeight(const std::shared_ptr<BHExpandingTextView>& view,
                                         float height) {
  if (auto d = inputDelegate()) d->didChangeHeight(view, height);
}

void BHInputToolbarView::expandingTextViewDidChangeSelection(
    const std::shared_ptr<BHExpandingTextView>& view) {
  if (auto d = inputDelegate()) d->expandingTextViewDidChangeSelection(view);
}

std::optional<bool> BHInputToolbarView::expandingTextViewShouldReturn(
    const std::shared_ptr<BHExpandingTextView>& view) {
  auto d = inputDelegate();
  return d ? d->expandingTextViewShouldReturn(view).value_or(true) : true;
}

std::optional<bool> BHInputToolbarView::shouldReceiveTouch(
    const std::shared_ptr<ui::GestureRecognizer>&, const std::shared_ptr<ui::Touch>& touch) {
  // A null touch or a touch with no view gives true, so the tap recognizer receives it.
  auto view = touch ? touch->view() : nullptr;
  return !(view && view->isDescendantOfView(textView_.get()));
}
