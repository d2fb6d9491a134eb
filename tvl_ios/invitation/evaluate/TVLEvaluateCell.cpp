/*
 * Drives the evaluation text row. awakeFromNib makes the cell its text view's delegate and
 * subscribes it to that view's change notifications. Each change is trimmed to the byte limit,
 * reported through inputBlock and measured, and the delegate learns the height. The static height
 * helpers let the table size a row from its text before any cell exists.
 */
#include "tvl_ios/invitation/evaluate/TVLEvaluateCell.h"

#include <algorithm>
#include <cmath>

#include "platform/base/notification.h"
#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/text/UITextView+TVLCategory.h"

TVLEvaluateCell::TVLEvaluateCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLEvaluteCellReuseIdentifier) {}

TVLEvaluateCell::~TVLEvaluateCell() = default;

void TVLEvaluateCell::awakeFromNib() {
  // Without the text view there is nothing to observe, so the nib builder must set the outlet
  // before calling this.
  if (!evaluteContent) return;
  auto me = std::static_pointer_cast<TVLEvaluateCell>(shared_from_this());
  evaluteContent->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(me));
  // The observer is held weakly and watches only this cell's text view, not every text view.
  base::NotificationCenter::defaultCenter().addObserver(
      std::weak_ptr<TVLEvaluateCell>(me), &TVLEvaluateCell::textChanged,
      ui::TextViewTextDidChangeNotification, evaluteContent);
}

double TVLEvaluateCell::textHeight(std::string_view content, double width) {
  // The 1e9 height leaves the wrap unbounded. An empty text gives max(30, 0) = 30, and its row is
  // 30 + 20 = 50.
  ui::Rect rect = ui::boundingRectWithSize(
      content, ui::Size{width, 1e9},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(15)}});
  return std::max(kMinTextHeight, std::ceil(rect.size.height));
}

double TVLEvaluateCell::heighForRowWithContent(std::string_view content) {
  double width = ui::Screen::mainScreen().bounds().size.width - kTextInset;
  return textHeight(content, width) + kVerticalMargin;
}

void TVLEvaluateCell::showText(const std::string& text) {
  evaluteContent->setText(text);
  updatePlaceholder();
}

void TVLEvaluateCell::updatePlaceholder() {
  placeHolderLabel->setHidden(!evaluteContent->text().empty());
}

void TVLEvaluateCell::textViewDidBeginEditing(const std::shared_ptr<ui::TextView>&) {
  updatePlaceholder();
}

std::optional<bool> TVLEvaluateCell::shouldChangeTextInRange(
    const std::shared_ptr<ui::TextView>& textView, ui::Range, const std::string& text) {
  // The return goes into the text and closes the keyboard.
  if (text == "\n") {
    std::weak_ptr<ui::TextView> weak = textView;
    // Posted to the main run loop, so the keyboard closes only after this call returns and the
    // newline has gone into the text.
    base::RunLoop::main().post([weak] {
      if (auto view = weak.lock()) view->resignFirstResponder();
    });
  }
  return true;
}

void TVLEvaluateCell::textChanged(const base::Notification&) {
  // The trim runs first, so inputBlock and the height both see the text after any excess is
  // removed.
  limitTextFieldWithBytesLength(*evaluteContent, maxInputNumber_);
  updatePlaceholder();
  std::string text = evaluteContent->text();
  if (inputBlock_) inputBlock_(text);
  double height = textHeight(text, evaluteContent->bounds().size.width);
  // origHeight_ is not changed here, so the delegate is told on each later change too until its
  // owner calls setOrigHeight.
  if (height != origHeight_) {
    if (auto owner = delegate()) owner->textFieldFrameChangedToHeight(height);
  }
}
