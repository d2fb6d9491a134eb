/*
 * Builds a profile-editing row with a title on the left and a grey description on the right; a tap
 * on the description runs the show-picker callback. That callback lives in one shared
 * std::function that both the tap closure and showPicker read, so a callback set later reaches the
 * tap. An empty function makes a tap do nothing.
 */
#include "tvl_ios/people/edit_profile/TVLEditOptionTableViewCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/people/edit_profile/TVLEditPersonalInfoViewCell.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLEditOptionTableViewCell::TVLEditOptionTableViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      showPickerBlock_(std::make_shared<std::function<void()>>()) {
  const double width = ui::Screen::mainScreen().bounds().width();
  titleLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 10, 60, 25));
  titleLabel_->setFont(ui::Font::systemFontOfSize(13));
  titleLabel_->setTextColor(rgbColor(43, 43, 54));
  contentView()->addSubview(titleLabel_);

  descriptionLabel_ = std::make_shared<ui::Label>(ui::Rect(80, 10, width - 95, 25));
  descriptionLabel_->setFont(ui::Font::systemFontOfSize(15));
  descriptionLabel_->setTextColor(ui::Color::colorWithWhite(0.7, 0.7));
  descriptionLabel_->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  // The closure captures the shared holder, not the cell, so the gesture keeps no reference to the
  // cell.
  tap->addAction([block = showPickerBlock_](const std::shared_ptr<ui::GestureRecognizer>&) {
    if (*block) (*block)();
  });
  descriptionLabel_->addGestureRecognizer(tap);
  contentView()->addSubview(descriptionLabel_);
  // The bottom line is built from the cell's height at construction.
  contentView()->addSubview(TVLEditRowLine(bounds().height()));
}

void TVLEditOptionTableViewCell::showPicker() {
  // The same callback a tap on the description runs, and likewise nothing when it is empty.
  if (*showPickerBlock_) (*showPickerBlock_)();
}
