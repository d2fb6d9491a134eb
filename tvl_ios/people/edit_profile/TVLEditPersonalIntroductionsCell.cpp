/*
 * Lays out and drives the growing text row. TVLEditPersonalIntroductionsCellNib builds the views
 * and then calls awakeFromNib, which installs a TextViewHandler as the text view's delegate. Each
 * text change goes through textChanged: it updates the placeholder, trims the text to
 * maxInputNumber_ bytes, reports it to inputBlock_, and then calls frameChanged, which tells the
 * delegate only when the measured height differs from origHeight_. The static height helpers
 * measure with the same font and width that the text view draws with, so the screen can size a row
 * from the draft text alone.
 */
#include "tvl_ios/people/edit_profile/TVLEditPersonalIntroductionsCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/text/UITextView+TVLCategory.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kFontSize = 15;
// Five points above and five below the text view; a row's height is its text height plus this.
constexpr double kRowPadding = 10;
constexpr double kEmptyRowHeight = 45;

// The text column starts at x 80 and leaves 15 points on the right, so 95 in all; on a 375-point
// screen it is 280 wide.
double textWidth() {
  return ui::Screen::mainScreen().bounds().width() - 95;
}

}  // namespace

// The text view's delegate: the row owns it and the view holds it weakly.
class TVLEditPersonalIntroductionsCell::TextViewHandler : public ui::TextViewDelegate {
 public:
  explicit TextViewHandler(TVLEditPersonalIntroductionsCell& cell) : cell_(cell) {}

  // Refreshes the placeholder before editing starts; returning true lets editing begin.
  std::optional<bool> textViewShouldBeginEditing(const std::shared_ptr<ui::TextView>&) override {
    cell_.updatePlaceholder();
    return true;
  }
  std::optional<bool> shouldChangeTextInRange(const std::shared_ptr<ui::TextView>& textView,
                                              ui::Range, const std::string& text) override {
    // Resigning happens before the change is applied, and returning true still inserts the break,
    // so textViewDidChange follows with the view no longer first responder.
    if (text == "\n") textView->resignFirstResponder();
    return true;
  }
  void textViewDidChange(const std::shared_ptr<ui::TextView>&) override { cell_.textChanged(); }

 private:
  TVLEditPersonalIntroductionsCell& cell_;
};

TVLEditPersonalIntroductionsCell::TVLEditPersonalIntroductionsCell(
    const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

double TVLEditPersonalIntroductionsCell::textHeightForContent(const std::string& content) {
  ui::TextAttributes attributes{{ui::FontAttributeName, ui::Font::systemFontOfSize(kFontSize)}};
  const ui::Rect rect = ui::boundingRectWithSize(
      content, ui::Size{textWidth(), 0},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading, attributes);
  // Rounded up, so a text measuring 52.3 gives 53; a short text measuring 18 still gives 35.
  return std::max(std::ceil(rect.height()), kMinimumTextHeight);
}

double TVLEditPersonalIntroductionsCell::heighForRowWithContent(const std::string& content) {
  // An empty text skips measuring. Any other text gives at least 35 + 10 = 45, so a one-line text
  // matches the empty row's height and a text measuring 53 makes a 63-point row.
  if (content.empty()) return kEmptyRowHeight;
  return textHeightForContent(content) + kRowPadding;
}

void TVLEditPersonalIntroductionsCell::awakeFromNib() {
  ui::TableViewCell::awakeFromNib();
  // Expects contentTextView to be set already, as the nib function sets it before calling this.
  handler_ = std::make_shared<TextViewHandler>(*this);
  contentTextView->setDelegate(handler_);
}

void TVLEditPersonalIntroductionsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double height = contentView()->bounds().height();
  if (contentTextView) {
    ui::Rect text = contentTextView->frame();
    // Clamped at 0, so a row shorter than 10 points never gets a negative frame; a 63-point row
    // gives a 53-point text view.
    text.size.height = std::max(0.0, height - kRowPadding);
    contentTextView->setFrame(text);
  }
  if (auto line = singleLine()) {
    ui::Rect frame = line->frame();
    // Keeps the hairline on the row's bottom edge whatever height the row has grown to.
    frame.origin.y = height - frame.size.height;
    line->setFrame(frame);
  }
}

void TVLEditPersonalIntroductionsCell::setContent(const std::string& content) {
  // content_ keeps the text last set here. Typing goes to inputBlock_ and does not change it.
  content_ = content;
  contentTextView->setText(content);
  updatePlaceholder();
}

void TVLEditPersonalIntroductionsCell::updatePlaceholder() {
  placeHolderLabel->setHidden(!contentTextView->text().empty());
}

void TVLEditPersonalIntroductionsCell::textChanged() {
  updatePlaceholder();
  // The trim comes before inputBlock_, so the reported text is always within the limit;
  // frameChanged runs last and measures the trimmed text.
  limitTextFieldWithBytesLength(*contentTextView, maxInputNumber_);
  if (inputBlock_) inputBlock_(std::string(contentTextView->text()));
  frameChanged();
}

void TVLEditPersonalIntroductionsCell::frameChanged() {
  const double height = textHeightForContent(std::string(contentTextView->text()));
  // origHeight_ is set by the controller from its recorded height when it configures the row, so a
  // reused row reports only real changes. For example, growing from 35 to 53 notifies the delegate
  // once, and further typing on the same line stays silent.
  if (height == origHeight_) return;
  origHeight_ = height;
  if (auto delegate = delegate_.lock()) delegate->textFieldFrameChangedToHeight(height);
}

std::vector<std::shared_ptr<ui::View>> TVLEditPersonalIntroductionsCellNib() {
  const ui::Screen& screen = ui::Screen::mainScreen();
  const double width = screen.bounds().width();
  auto cell = std::make_shared<TVLEditPersonalIntroductionsCell>();
  // The cell gets the empty row's size and is laid out before any subview is added, so
  // contentView() already spans the 45-point row.
  cell->setFrame(ui::Rect(0, 0, width, kEmptyRowHeight));
  cell->layoutIfNeeded();
  const auto& content = cell->contentView();

  // The title and the placeholder sit on the text's first line, which a grown row keeps on top.
  cell->titleLabel = std::make_shared<ui::Label>(ui::Rect(15, 5, 60, 21));
  cell->titleLabel->setFont(ui::Font::systemFontOfSize(13));
  cell->titleLabel->setTextColor(rgbColor(43, 43, 54));
  content->addSubview(cell->titleLabel);

  // The text runs from the view's edges, so what is measured is what is drawn.
  cell->contentTextView =
      std::make_shared<ui::TextView>(ui::Rect(80, 5, textWidth(), kEmptyRowHeight - kRowPadding));
  cell->contentTextView->setFont(ui::Font::systemFontOfSize(kFontSize));
  cell->contentTextView->setTextColor(rgbColor(43, 43, 54));
  cell->contentTextView->setTextContainerInset(ui::EdgeInsets{});
  cell->contentTextView->setLineFragmentPadding(0);
  // With scrolling off, the view shows all its text and relies on the row growing rather than
  // scrolling inside itself.
  cell->contentTextView->setScrollEnabled(false);
  cell->contentTextView->setContentMode(ui::ContentMode::Center);
  cell->contentTextView->setBackgroundColor(ui::Color::clearColor());
  content->addSubview(cell->contentTextView);

  cell->placeHolderLabel = std::make_shared<ui::Label>(ui::Rect(80, 5, textWidth(), 21));
  cell->placeHolderLabel->setFont(ui::Font::systemFontOfSize(kFontSize));
  cell->placeHolderLabel->setTextColor(ui::Color::colorWithWhite(0.7, 0.7));
  // The label sits above the text view, so taps pass through it to the text.
  cell->placeHolderLabel->setUserInteractionEnabled(false);
  content->addSubview(cell->placeHolderLabel);

  // The hairline is one device pixel thick: 1 / scale, for example 0.5 point on a 2x screen. It
  // starts at the bottom of the 45-point row, and layoutSubviews moves it down as the row grows.
  auto line = std::make_shared<ui::View>(
      ui::Rect(15, kEmptyRowHeight - 1 / screen.scale(), width - 15, 1 / screen.scale()));
  line->setBackgroundColor(rgbColor(225, 225, 225));
  content->addSubview(line);
  // The row holds the line only weakly; contentView's subview list keeps it alive.
  cell->setSingleLine(line);

  // Runs last, once contentTextView exists for the handler to attach to.
  cell->awakeFromNib();
  return {cell};
}

std::shared_ptr<TVLEditPersonalIntroductionsCell> TVLEditPersonalIntroductionsCellFromNib() {
  // The nib vector holds the cell as its only element, so taking its front and casting it down
  // gives the row back.
  return std::static_pointer_cast<TVLEditPersonalIntroductionsCell>(
      TVLEditPersonalIntroductionsCellNib().front());
}
