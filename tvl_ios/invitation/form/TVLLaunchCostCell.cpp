/*
 * Builds the choice row. initWithStyle makes a screen-wide, 55-point row with the title in the
 * first quarter. setMenus lays out one button per entry in the following quarters, each tagged 100
 * plus its index. setCurrentIndex re-marks the buttons, and a tap turns the tag back into an index
 * for one of the two blocks. Buttons are only ever found again by tag, so the button count must
 * match the size of menus_.
 */
#include "tvl_ios/invitation/form/TVLLaunchCostCell.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

double quarter() {
  return ui::Screen::mainScreen().bounds().width() / 4;
}

}  // namespace

TVLLaunchCostCell::TVLLaunchCostCell(ui::TableViewCellStyle style,
                                     const std::string& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier),
      menus_(std::make_unique<base::Value>(base::Value::array())),
      selecteItem_(std::make_unique<base::Value>()) {}

TVLLaunchCostCell::~TVLLaunchCostCell() = default;

std::shared_ptr<TVLLaunchCostCell> TVLLaunchCostCell::initWithStyle(
    ui::TableViewCellStyle style, const std::string& reuseIdentifier) {
  auto cell = std::make_shared<TVLLaunchCostCell>(style, reuseIdentifier);
  cell->setFrame(ui::Rect(0, 0, quarter() * 4, 55));
  // Starts 15 points in and is 15 narrower than a quarter, so it ends where the first button
  // begins.
  cell->titleLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 12, quarter() - 15, 30));
  cell->titleLabel_->setFont(ui::Font::systemFontOfSize(15));
  cell->titleLabel_->setTextColor(rgbColor(43, 43, 54));
  cell->contentView()->addSubview(cell->titleLabel_);
  return cell;
}

std::shared_ptr<ui::Button> TVLLaunchCostCell::buttonAt(long index) {
  return std::dynamic_pointer_cast<ui::Button>(contentView()->viewWithTag(kButtonTagBase + index));
}

void TVLLaunchCostCell::mark(ui::Button& button, bool selected) {
  auto image = ui::Image::imageNamed(selected ? "redSelected" : "whiteUnselected");
  ui::Color color = selected ? rgbColor(251, 94, 94) : rgbColor(102, 102, 102);
  for (ui::ControlState state : {ui::ControlStateNormal, ui::ControlStateHighlighted}) {
    button.setImage(image, state);
    button.setTitleColor(color, state);
  }
}

void TVLLaunchCostCell::setMenus(const base::Value& menus) {
  // Uses the old list's size to find and remove the old buttons before menus_ is replaced;
  // otherwise they would stay under the new ones.
  for (long i = 0; i < static_cast<long>(menus_->size()); ++i) {
    if (auto old = buttonAt(i)) old->removeFromSuperview();
  }
  *menus_ = menus.is_array() ? menus : base::Value::array();
  double width = quarter();
  // The cell's own shared pointer is the buttons' target.
  auto self = std::static_pointer_cast<TVLLaunchCostCell>(shared_from_this());
  for (std::size_t i = 0; i < menus_->size(); ++i) {
    std::string title = base::stringValue((*menus_)[i], "desc");
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Entry i starts at quarter i+1: on a 375-point screen entry 0 is at 93.75 and entry 1 at
    // 187.5.
    button->setFrame(ui::Rect(width * static_cast<double>(i + 1), 12, width, 30));
    button->setTitle(title, ui::ControlStateNormal);
    button->titleLabel()->setFont(ui::Font::systemFontOfSize(15));
    double textWidth =
        ui::sizeWithAttributes(title, {{ui::FontAttributeName, ui::Font::systemFontOfSize(15)}})
            .width;
    // The title moves 52 left and the image sits 18 past the measured text: for a 30-point title
    // the image inset is 48, so the image shows to the title's right.
    button->setTitleEdgeInsets({0, -52, 0, 0});
    button->setImageEdgeInsets({0, textWidth + 18, 0, 0});
    // Entry 0 is marked here whatever currentIndex_ holds; the owner calls setCurrentIndex to mark
    // another.
    mark(*button, i == 0);
    button->setTag(kButtonTagBase + static_cast<long>(i));
    button->addTarget(self, &TVLLaunchCostCell::buttonTapped, ui::ControlEventTouchUpInside);
    contentView()->addSubview(button);
  }
}

void TVLLaunchCostCell::setCurrentIndex(long index) {
  // With no entries, currentIndex_ is left as it was.
  if (menus_->empty()) return;
  currentIndex_ = index;
  for (long i = 0; i < static_cast<long>(menus_->size()); ++i) {
    if (auto button = buttonAt(i)) mark(*button, i == index);
  }
}

void TVLLaunchCostCell::buttonTapped(const std::shared_ptr<ui::Button>& button) {
  long index = button->tag() - kButtonTagBase;
  // While clickShowSelector is set, the second button opens the selector and leaves selecteItem_
  // unchanged.
  if (clickShowSelector_ && index == 1) {
    if (showSelectorBlock_) showSelectorBlock_(button);
    return;
  }
  // A tag outside the list is ignored.
  if (index < 0 || index >= static_cast<long>(menus_->size())) return;
  *selecteItem_ = (*menus_)[static_cast<std::size_t>(index)];
  // The cell does not re-mark itself here; the owner reloads the row or calls setCurrentIndex.
  if (selectedItemBlock_) selectedItemBlock_(*selecteItem_, index);
}
