/*
 * Builds the add-credit row and screens what is typed into it. Each proposed edit is applied to a
 * copy of the field's text and judged whole by TVLCreditEditVerdict. Only an accepted text reaches
 * inputBlock, and it arrives before the field shows it. Editing start and end are forwarded to the
 * delegate, and the recharge button runs gotoChargeBlock.
 */
#include "tvl_ios/invitation/form/TVLModifyInvAddCreditViewCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/shared/TVLEditCreditRules.h"
#include "tvl_ios/network/request/TVLFailureDisplays.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Makes a label in the system font at `size` with the given colour.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double size, const ui::Color& color) {
  auto l = std::make_shared<ui::Label>(frame);
  l->setFont(ui::Font::systemFontOfSize(size));
  l->setTextColor(color);
  return l;
}

}  // namespace

TVLModifyInvAddCreditViewCell::TVLModifyInvAddCreditViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier) {}

std::shared_ptr<TVLModifyInvAddCreditViewCell> TVLModifyInvAddCreditViewCell::fromNib(
    const std::string& reuseIdentifier) {
  double width = ui::Screen::mainScreen().bounds().width();
  auto cell = std::make_shared<TVLModifyInvAddCreditViewCell>(reuseIdentifier);
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  // The two top labels split the width. The current total sits on the left half, and the ranking
  // is right-aligned on the right half; each is 15 points in from its edge.
  cell->currentCredit_ = label(ui::Rect(15, 8, width / 2 - 15, 20), 13, rgbColor(153, 153, 153));
  cell->rankNumLabel_ =
      label(ui::Rect(width / 2, 8, width / 2 - 15, 20), 13, rgbColor(153, 153, 153));
  cell->rankNumLabel_->setTextAlignment(ui::TextAlignment::Right);
  auto field = std::make_shared<ui::TextField>(ui::Rect(15, 32, width - 30, 24));
  field->setFont(ui::Font::systemFontOfSize(15));
  field->setTextColor(rgbColor(43, 43, 54));
  field->setPlaceholder("请输入追加的Tamblet");
  field->setKeyboardType(ui::KeyboardType::NumberPad);
  // The cell is the field's delegate, so every edit passes through shouldChangeCharactersInRange
  // below.
  field->setDelegate(cell);
  cell->addCreditTextField_ = field;
  cell->reastCreditLabel_ = label(ui::Rect(15, 60, width / 2, 18), 12, rgbColor(153, 153, 153));
  cell->chargeBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
  cell->chargeBtn_->setFrame(ui::Rect(width - 75, 58, 60, 22));
  cell->chargeBtn_->setTitle("去充值", ui::ControlStateNormal);
  cell->chargeBtn_->setTitleColor(rgbColor(251, 94, 94), ui::ControlStateNormal);
  cell->chargeBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(12));
  cell->chargeBtn_->addTarget(cell, &TVLModifyInvAddCreditViewCell::chargeAction,
                              ui::ControlEventTouchUpInside);
  for (const std::shared_ptr<ui::View>& part : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->currentCredit_, cell->rankNumLabel_, field, cell->reastCreditLabel_,
           cell->chargeBtn_}) {
    cell->contentView()->addSubview(part);
  }
  return cell;
}

void TVLModifyInvAddCreditViewCell::chargeAction() {
  if (gotoChargeBlock_) gotoChargeBlock_();
}

std::optional<bool> TVLModifyInvAddCreditViewCell::shouldChangeCharactersInRange(
    const std::shared_ptr<ui::TextField>& textField, ui::Range range, const std::string& string) {
  // Judging the whole resulting text rather than the typed piece also covers pastes and deletions
  // in the middle.
  std::string newText = TVLTextReplacingRange(textField->text(), range, string);
  switch (TVLCreditEditVerdict(newText)) {
    case TVLCreditEdit::kRefuseLeadingZero:
      // Refused loudly: the keyboard goes away and the alert asks for an amount above zero.
      textField->resignFirstResponder();
      TVLAlertWithOK("请追加大于0个Tamblet");
      return false;
    case TVLCreditEdit::kRefuseNotDigits:
      // Only a number may ever become the credit to add (a paste could bring anything).
      return false;
    case TVLCreditEdit::kAccept:
      break;
  }
  // Reports the text as it will be after this edit; the field itself changes only once true is
  // returned.
  if (inputBlock_) inputBlock_(newText);
  return true;
}

std::optional<bool> TVLModifyInvAddCreditViewCell::textFieldShouldReturn(
    const std::shared_ptr<ui::TextField>& textField) {
  textField->resignFirstResponder();
  return true;
}

void TVLModifyInvAddCreditViewCell::textFieldDidBeginEditing(
    const std::shared_ptr<ui::TextField>&) {
  // On the modify screen the delegate lifts the view so the field stays visible; the end call
  // below lets it drop back.
  if (auto delegate = delegate_.lock()) delegate->addCreditTextFieldDidBeginEditing();
}

void TVLModifyInvAddCreditViewCell::textFieldDidEndEditing(const std::shared_ptr<ui::TextField>&) {
  if (auto delegate = delegate_.lock()) delegate->addCreditTextFieldDidEndEditing();
}
