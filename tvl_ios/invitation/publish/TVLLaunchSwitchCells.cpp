/*
 * Builds both guarantee rows in code at a fixed row height and passes their events outward through
 * the blocks and the weak delegate that the owner sets. The switch row only signals that a change
 * happened. The amount row turns its field's text into the value to report when editing ends.
 */
#include "tvl_ios/invitation/publish/TVLLaunchSwitchCells.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Shared by both rows so they line up; the switch's y of 9.5 centres its 31-point height in it,
// since (50 − 31) / 2 = 9.5.
constexpr double kLaunchSwitchCellsRowHeight = 50;

// The left inset of 15 matches the 15-point right insets of the controls below.
std::shared_ptr<ui::Label> rowTitle(const std::string& text) {
  auto label = std::make_shared<ui::Label>(ui::Rect(15, 10, 150, 30));
  label->setFont(ui::Font::systemFontOfSize(15));
  label->setTextColor(rgbColor(43, 43, 54));
  label->setText(text);
  return label;
}

}  // namespace

TVLapplyEnsureViewCell::TVLapplyEnsureViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<TVLapplyEnsureViewCell> TVLapplyEnsureViewCell::fromNib(
    const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLapplyEnsureViewCell>(reuseIdentifier);
  cell->setFrame(ui::Rect(0, 0, width, kLaunchSwitchCellsRowHeight));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->titleLabel_ = rowTitle("");
  // At 51 wide and placed at width − 66, the switch ends 15 points from the right edge, mirroring
  // the title's left inset.
  cell->applySwith_ = std::make_shared<ui::Switch>(ui::Rect(width - 66, 9.5, 51, 31));
  cell->applySwith_->setOnTintColor(rgbColor(251, 94, 94));
  // The block takes no argument, so its handler must read the switch's state itself.
  cell->applySwith_->addTarget(cell, &TVLapplyEnsureViewCell::switchChanged,
                               ui::ControlEventValueChanged);
  cell->contentView()->addSubview(cell->titleLabel_);
  cell->contentView()->addSubview(cell->applySwith_);
  return cell;
}

void TVLapplyEnsureViewCell::switchChanged() {
  if (switchBlock_) switchBlock_();
}

TVLEnsureValueViewCell::TVLEnsureValueViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<TVLEnsureValueViewCell> TVLEnsureValueViewCell::fromNib(
    const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLEnsureValueViewCell>(reuseIdentifier);
  cell->setFrame(ui::Rect(0, 0, width, kLaunchSwitchCellsRowHeight));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->titleLabel_ = rowTitle("担保Tamblet");
  // Ends at width − 15, keeping the same right inset as the switch row.
  auto field = std::make_shared<ui::TextField>(ui::Rect(130, 10, width - 145, 30));
  field->setFont(ui::Font::systemFontOfSize(15));
  field->setTextColor(rgbColor(43, 43, 54));
  field->setTextAlignment(ui::TextAlignment::Right);
  field->setPlaceholder("每位报名者需支付的数额");
  field->setKeyboardType(ui::KeyboardType::NumberPad);
  // The cell is its own field delegate, which is how the begin, end and return events below reach
  // it.
  field->setDelegate(cell);
  cell->ensureValueTextField_ = field;
  cell->contentView()->addSubview(cell->titleLabel_);
  cell->contentView()->addSubview(field);
  return cell;
}

std::string TVLEnsureValueViewCell::reportedValue() {
  // Checked before the text, so while no guarantee is asked the field's content is neither read
  // nor cleared.
  if (!isRequireApply_) return "0";
  const std::string& text = ensureValueTextField_->text();
  // Only the exact text "0" is refused here; the field is cleared so the rejected value does not
  // stay on screen.
  if (text == "0") {
    ensureValueTextField_->setText("");
    TVLAlertWithOK("请输入大于0个担保Tamblet");
    return "0";
  }
  return text.empty() ? "0" : text;
}

void TVLEnsureValueViewCell::textFieldDidBeginEditing(const std::shared_ptr<ui::TextField>&) {
  // The delegate is held weakly, and if it is gone the event is dropped.
  if (auto delegate = delegate_.lock()) delegate->ensureValueTextFieldDidBeginEditing();
}

// Reported on every end, forced ones included, so a value still being typed when the owner
// ends editing is never lost.
void TVLEnsureValueViewCell::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>&) {
  std::string value = reportedValue();
  // The block is told first, so the value is stored before the delegate reacts to the end of
  // editing.
  if (ensureCreditBlock_) ensureCreditBlock_(value);
  if (auto delegate = delegate_.lock()) delegate->ensureValueTextFieldDidEndEditing();
}

std::optional<bool> TVLEnsureValueViewCell::textFieldShouldReturn(
    const std::shared_ptr<ui::TextField>& textField) {
  // Resigning ends editing, which runs textFieldDidEndEditing and so reports the value.
  textField->resignFirstResponder();
  return true;
}
