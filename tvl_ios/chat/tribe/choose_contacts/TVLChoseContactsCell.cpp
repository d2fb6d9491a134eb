/*
 * Builds and fills one row of the friend chooser. fromNib creates the shared person-row parts and
 * a check button, adds them all to the content view, and wires the button's tap to checkAction,
 * which runs the block the controller set last. setData copies the row and lets the parts fill
 * themselves. It then replaces the age badge from the row's own keys, hides the badge, and picks
 * the check image for the row's state. layoutSubviews passes the text widths to the parts and pins
 * the check button to the right edge.
 */
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "tvl_ios/chat/tribe/shared/TVLTribePersonRow.h"

namespace {

constexpr double kCheckSide = 44;

// State 1 and state 2 each have their own image; 0 and any other value show the empty mark.
const char* checkImage(long state) {
  switch (state) {
    case 1:
      return "choseContact_selected.png";
    case 2:
      return "choseContact_unSelected.png";
    default:
      return "choseContact_nullSelected.png";
  }
}

}  // namespace

TVLChoseContactsCell::TVLChoseContactsCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLChoseContactsCellReuseIdentifer),
      data_(std::make_unique<base::Value>()) {}
TVLChoseContactsCell::~TVLChoseContactsCell() = default;

std::shared_ptr<TVLChoseContactsCell> TVLChoseContactsCell::fromNib(double width) {
  auto cell = std::make_shared<TVLChoseContactsCell>();
  cell->setFrame(ui::Rect(0, 0, width, kHeight));
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  cell->parts_ = TVLTribePersonRowParts::make();
  cell->checkBtn_ = std::make_shared<ui::Button>(ui::Rect());
  // Registered for touch-up-inside, so the choice flips only when the touch ends on the button.
  cell->checkBtn_->addTarget(cell, &TVLChoseContactsCell::checkAction,
                             ui::ControlEventTouchUpInside);
  const TVLTribePersonRowParts& parts = cell->parts_;
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(parts.avatar),
        std::static_pointer_cast<ui::View>(parts.name),
        std::static_pointer_cast<ui::View>(parts.sex),
        std::static_pointer_cast<ui::View>(parts.social),
        std::static_pointer_cast<ui::View>(cell->checkBtn_), parts.line}) {
    cell->contentView()->addSubview(part);
  }
  cell->layoutSubviews();
  return cell;
}

double TVLChoseContactsCell::widthOfString(std::string_view text, double fontSize) {
  return TVLTribeNameWidth(text, fontSize);
}

void TVLChoseContactsCell::setData(const base::Value& row) {
  *data_ = row;
  parts_.fill(row);
  // The age and sex come from this row's "linkmanAge" and "userSex" keys, rendered as text.
  parts_.sex->setAge(base::format("%@", base::member(row, "linkmanAge")),
                     base::format("%@", base::member(row, "userSex")));
  parts_.sex->setHidden(true);
  auto mark = ui::Image::imageNamed(checkImage(base::intValue(row, "state")));
  // The same image is set for the normal and highlighted states, so the mark does not change while
  // it is pressed.
  checkBtn_->setImage(mark, ui::ControlStateNormal);
  checkBtn_->setImage(mark, ui::ControlStateHighlighted);
  layoutSubviews();
}

void TVLChoseContactsCell::checkAction() {
  // With no block set, a tap does nothing.
  if (checkBlock_) checkBlock_();
}

void TVLChoseContactsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Returns early until fromNib has created the button.
  if (!checkBtn_) return;
  double width = bounds().width(), height = bounds().height();
  double left = TVLTribePersonRowParts::kTextLeft;
  // Both widths leave kCheckSide for the button; the first, for the name, holds back 35 points
  // more than the second.
  parts_.layout(bounds(), width - left - kCheckSide - 33 - 12, width - left - kCheckSide - 10);
  // In an 80-point row the 44-point button sits at y 18, 5 points from the right edge, e.g. at x
  // 326 when the width is 375.
  checkBtn_->setFrame(
      ui::Rect(width - kCheckSide - 5, (height - kCheckSide) / 2, kCheckSide, kCheckSide));
}
