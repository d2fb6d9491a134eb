/*
 * Builds the theme row and keeps its height in step with its text. The row height is the measured
 * text height, rounded up and at least 34, plus 16. The text is measured with the 14-point system
 * font in the screen width less 105, which is the text view's own width. Each edit is
 * byte-limited, passed to inputBlock, measured again, and reported to the delegate when the height
 * moves off origHeight.
 */
#include "tvl_ios/invitation/form/TVLLaunchThemeCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/form/TVLInviteFormRules.h"
#include "tvl_ios/ui/text/UITextView+TVLCategory.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kTextX = 90;
constexpr double kTextInsetRight = 15;
constexpr double kRowPadding = 16;
constexpr double kTextTop = 15;

// Example: on a 375-point screen the text is 375 - 90 - 15 = 270 points wide, the same width
// textHeight is given by heighForRowWithContent.
double textWidth() {
  return ui::Screen::mainScreen().bounds().width() - kTextX - kTextInsetRight;
}

}  // namespace

TVLLaunchThemeCell::TVLLaunchThemeCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<TVLLaunchThemeCell> TVLLaunchThemeCell::fromNib(
    const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLLaunchThemeCell>(reuseIdentifier);
  // Starts at the one-line row height, 34 + 16 = 50; layoutForRowHeight later grows the text view.
  cell->setFrame(ui::Rect(0, 0, width, kMinTextHeight + kRowPadding));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->titleLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 12, 60, 30));
  cell->titleLabel_->setFont(ui::Font::systemFontOfSize(15));
  cell->titleLabel_->setTextColor(rgbColor(43, 43, 54));
  cell->contentTextView_ = std::make_shared<ui::TextView>(
      ui::Rect(kTextX, 0, textWidth(), kMinTextHeight + kRowPadding));
  cell->contentTextView_->setFont(ui::Font::systemFontOfSize(14));
  cell->contentTextView_->setTextColor(rgbColor(43, 43, 54));
  cell->contentTextView_->setBackgroundColor(ui::Color::clearColor());
  // The text fills exactly the width it is measured in; the row's padding sits above it.
  cell->contentTextView_->setTextContainerInset({kTextTop, 0, 0, 0});
  cell->contentTextView_->setLineFragmentPadding(0);
  cell->contentTextView_->setReturnKeyType(ui::ReturnKeyType::Done);
  // The cell is its own text view delegate, so every edit reaches the handlers below.
  cell->contentTextView_->setDelegate(cell);
  cell->placeHolderLabel_ = std::make_shared<ui::Label>(ui::Rect(kTextX, 12, textWidth(), 30));
  cell->placeHolderLabel_->setFont(ui::Font::systemFontOfSize(14));
  cell->placeHolderLabel_->setTextColor(rgbColor(174, 174, 174));
  // Lets taps pass through to the text view underneath, so tapping the placeholder starts editing.
  cell->placeHolderLabel_->setUserInteractionEnabled(false);
  cell->contentView()->addSubview(cell->titleLabel_);
  cell->contentView()->addSubview(cell->contentTextView_);
  cell->contentView()->addSubview(cell->placeHolderLabel_);
  return cell;
}

double TVLLaunchThemeCell::textHeight(const std::string& text, double width) {
  ui::Rect rect = ui::boundingRectWithSize(
      TVLThemeTextForOwner(text), ui::Size{width, 0},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, ui::Font::systemFontOfSize(14)}});
  return std::max(kMinTextHeight, std::ceil(rect.height()));
}

double TVLLaunchThemeCell::heighForRowWithContent(const std::string& text) {
  return textHeight(text, textWidth()) + kRowPadding;
}

void TVLLaunchThemeCell::layoutForRowHeight(double rowHeight) {
  ui::Rect frame = contentTextView_->frame();
  // Never shorter than the 50-point starting row, whatever height is asked for.
  frame.size.height = std::max(kMinTextHeight + kRowPadding, rowHeight);
  contentTextView_->setFrame(frame);
}

void TVLLaunchThemeCell::showPlaceholderForText() {
  placeHolderLabel_->setHidden(!contentTextView_->text().empty());
}

std::optional<bool> TVLLaunchThemeCell::textViewShouldBeginEditing(
    const std::shared_ptr<ui::TextView>&) {
  showPlaceholderForText();
  if (auto delegate = delegate_.lock()) delegate->textViewShouldBeginEditing();
  return true;
}

std::optional<bool> TVLLaunchThemeCell::shouldChangeTextInRange(
    const std::shared_ptr<ui::TextView>& textView, ui::Range, const std::string& text) {
  // The Done key arrives as a newline and ends editing here.
  if (text == "\n") textView->resignFirstResponder();
  return true;
}

void TVLLaunchThemeCell::textViewDidChange(const std::shared_ptr<ui::TextView>& textView) {
  showPlaceholderForText();
  // Limits first, so inputBlock and the measurement below both see the cut text.
  limitTextFieldWithBytesLength(*textView, maxInputNumber_);
  if (inputBlock_) inputBlock_(TVLThemeTextForOwner(textView->text()));
  // Measured in the view's own width, which fromNib set to textWidth(), so this agrees with
  // heighForRowWithContent less its 16 points of padding.
  double height = textHeight(textView->text(), textView->bounds().width());
  // origHeight is not updated here, so the same new height is reported on every edit until the
  // owner sets it.
  if (height != origHeight_) {
    if (auto delegate = delegate_.lock()) delegate->textFieldFrameChangedToHeight(height);
  }
}
