/*
 * Drives the level row once the interface file has set its outlets. awakeFromNib keeps the three
 * buttons in order and gives each the same touch action. A touch hands the button's tag to the
 * screen's block. The screen turns the tag into a level and calls setState, which repaints all
 * three buttons.
 */
#include "tvl_ios/invitation/evaluate/TVLEvaluateStateCell.h"

#include "platform/ui/app/screen.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLEvaluateStateCell::TVLEvaluateStateCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLEvaluateStateCellReuseIdentifier) {}

TVLEvaluateStateCell::~TVLEvaluateStateCell() = default;

void TVLEvaluateStateCell::awakeFromNib() {
  double pixel = 1 / ui::Screen::mainScreen().scale();
  if (lineHeight) lineHeight->setConstant(pixel);
  // This order fixes the mapping in setState: index 0 is level 1, so firstBtn lights up for state
  // 1.
  buttons_ = {firstBtn, secondBtn, thirdBtn};
  // The action captures the cell weakly, so the buttons the cell owns do not keep it alive.
  // shared_from_this needs the cell to be held by a shared_ptr before it is awoken.
  std::weak_ptr<TVLEvaluateStateCell> weak =
      std::static_pointer_cast<TVLEvaluateStateCell>(shared_from_this());
  for (const auto& button : buttons_) {
    button->addAction(
        [weak](const std::shared_ptr<ui::Control>& sender) {
          if (auto cell = weak.lock()) cell->selectState(sender);
        },
        ui::ControlEventTouchUpInside);
  }
}

void TVLEvaluateStateCell::setState(long state) {
  state_ = state;
  ui::Color red = rgbColor(251, 94, 94);
  ui::Color grey = rgbColor(174, 174, 174);
  double pixel = 1 / ui::Screen::mainScreen().scale();
  for (size_t i = 0; i < buttons_.size(); ++i) {
    ui::Button& button = *buttons_[i];
    // Example: state 2 chooses only i == 1, which is secondBtn. A state of 0 or 4 matches no
    // button, so all three are drawn unchosen.
    bool chosen = static_cast<long>(i) + 1 == state;
    button.setTitleColor(chosen ? ui::Color::whiteColor() : grey, ui::ControlStateNormal);
    button.setBackgroundColor(chosen ? red : ui::Color::whiteColor());
    // The chosen button has no border. The others get one device pixel, which is 0.5 points on a
    // scale-2 screen.
    button.layer().setBorderWidth(chosen ? 0 : pixel);
    button.layer().setBorderColor(chosen ? red : grey);
  }
}

void TVLEvaluateStateCell::selectState(const std::shared_ptr<ui::Control>& sender) {
  // A touch with no block set, or with no sender, does nothing.
  if (sender && selectedBlock_) selectedBlock_(sender->tag());
}
