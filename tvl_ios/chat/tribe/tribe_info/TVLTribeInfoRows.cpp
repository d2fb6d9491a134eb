/*
 * Builds the tribe information's plain rows in code: each fromNib starts from plainRow, adds a
 * caption and a control, and wires the control back to its cell. The cells keep only their views
 * and blocks. The name field's end of editing and the switch's tap each reach their owner through
 * a block, when one is set.
 */
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeInfoRows.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"

namespace {

// Inset of the captions and count label from the left edge, and of the name field and switch from
// the right edge.
constexpr double kMargin = 15;

std::shared_ptr<ui::Label> captionLabel(const std::string& text, double height) {
  auto label = std::make_shared<ui::Label>(ui::Rect(kMargin, 0, 120, height));
  label->setFont(ui::Font::systemFontOfSize(15));
  label->setTextColor(ui::Color::colorWithRed(0.2, 0.2, 0.2, 1));
  label->setText(text);
  return label;
}

// Sizes the row to the table's width and the type's height and turns off the tap highlight.
template <class Cell>
std::shared_ptr<Cell> plainRow(double width, double height) {
  auto cell = std::make_shared<Cell>();
  cell->setFrame(ui::Rect(0, 0, width, height));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  return cell;
}

}  // namespace

TVLTribeInfoMemberCountTableViewCell::TVLTribeInfoMemberCountTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {}

std::shared_ptr<TVLTribeInfoMemberCountTableViewCell> TVLTribeInfoMemberCountTableViewCell::fromNib(
    double width) {
  auto cell = plainRow<TVLTribeInfoMemberCountTableViewCell>(width, kHeight);
  // Starts from the caption label, then widens it to width - 50 (15 at each side plus 20 at the
  // right), e.g. 325 points on a 375-point row.
  cell->countLabel_ = captionLabel("", kHeight);
  cell->countLabel_->setFrame(ui::Rect(kMargin, 0, width - 2 * kMargin - 20, kHeight));
  cell->contentView()->addSubview(cell->countLabel_);
  return cell;
}

TVLTribeInfoTribeNameTableViewCell::TVLTribeInfoTribeNameTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {}

std::shared_ptr<TVLTribeInfoTribeNameTableViewCell> TVLTribeInfoTribeNameTableViewCell::fromNib(
    double width) {
  auto cell = plainRow<TVLTribeInfoTribeNameTableViewCell>(width, kHeight);
  cell->captionLabel_ = captionLabel("群名称", kHeight);
  // The field runs from x = 120 to 15 points before the right edge, e.g. 240 points wide on a
  // 375-point row.
  cell->nameField_ =
      std::make_shared<ui::TextField>(ui::Rect(120, 0, width - 120 - kMargin, kHeight));
  cell->nameField_->setFont(ui::Font::systemFontOfSize(15));
  cell->nameField_->setTextColor(ui::Color::grayColor());
  cell->nameField_->setTextAlignment(ui::TextAlignment::Right);
  cell->contentView()->addSubview(cell->captionLabel_);
  cell->contentView()->addSubview(cell->nameField_);
  // Must come after the cell is held by a shared_ptr, since setTextField uses shared_from_this; a
  // call from the constructor would fail.
  cell->setTextField();
  return cell;
}

void TVLTribeInfoTribeNameTableViewCell::setTextField() {
  nameField_->setDelegate(
      std::static_pointer_cast<TVLTribeInfoTribeNameTableViewCell>(shared_from_this()));
}

void TVLTribeInfoTribeNameTableViewCell::textFieldDidEndEditing(
    const std::shared_ptr<ui::TextField>& textField) {
  // Hands over the final text once editing ends, not on each keystroke; with no block set, the
  // edit goes nowhere.
  if (inputBlock_) inputBlock_(textField->text());
}

TVLTribeMessageAcceptTableViewCell::TVLTribeMessageAcceptTableViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, "") {}

std::shared_ptr<TVLTribeMessageAcceptTableViewCell> TVLTribeMessageAcceptTableViewCell::fromNib(
    double width) {
  auto cell = plainRow<TVLTribeMessageAcceptTableViewCell>(width, kHeight);
  cell->captionLabel_ = captionLabel("屏蔽群消息", kHeight);
  // A 51 by 31 switch image at the right margin, centred vertically: (50 - 31) / 2 puts it 9.5
  // points down.
  cell->acceptButton_ =
      std::make_shared<ui::Button>(ui::Rect(width - kMargin - 51, (kHeight - 31) / 2, 51, 31));
  cell->acceptButton_->setImage(ui::Image::imageNamed("tribe_switch_off.png"),
                                ui::ControlStateNormal);
  cell->acceptButton_->setImage(ui::Image::imageNamed("tribe_switch_on.png"),
                                ui::ControlStateSelected);
  cell->acceptButton_->addTarget(cell,
                                 &TVLTribeMessageAcceptTableViewCell::messageAcceptButtonClicked,
                                 ui::ControlEventTouchUpInside);
  cell->contentView()->addSubview(cell->captionLabel_);
  cell->contentView()->addSubview(cell->acceptButton_);
  return cell;
}

void TVLTribeMessageAcceptTableViewCell::messageAcceptButtonClicked() {
  // Flips first, so the block gets the new state: off to on sends "1", on to off sends "2".
  acceptButton_->setSelected(!acceptButton_->isSelected());
  if (messageAcceptBlock_) messageAcceptBlock_(acceptButton_->isSelected() ? "1" : "2");
}

void TVLTribeInfoTribeNameTableViewCell::textFieldChanged(const base::Notification&) {
  constexpr int kMaxLength = 10;
  // While an input method is still composing, the text holds unconfirmed characters; cutting it
  // then would break the composition.
  if (nameField_->markedTextRange()) return;
  const std::string text = nameField_->text();
  // Counts UTF-16 units, so a character outside the basic plane counts as 2; 10 or fewer units
  // leave the text as it is.
  if (base::utf16Length(text) <= kMaxLength) return;
  nameField_->setText(base::utf16Prefix(text, kMaxLength));
  chatShowHint(*this, base::format("最多可输入%d个字符", kMaxLength));
}
