/*
 * Builds the one-line text row: a title label, a text field and the grey bottom line. The field's
 * two actions capture the shared State rather than the row, so a limit or input block set through
 * the row's setters after construction still reaches them.
 */
#include "tvl_ios/people/edit_profile/TVLEditPersonalInfoViewCell.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/text/UITextField+TVLCategory.h"
#include "tvl_ios/ui/views/RGBColor.h"

std::shared_ptr<ui::View> TVLEditRowLine(double height) {
  const double width = ui::Screen::mainScreen().bounds().width();
  // The line starts at x 15 and its width is the screen width less 15, so it ends at the right
  // edge; on a 375-point screen it is 360 wide and sits at y = height - 1.
  auto line = std::make_shared<ui::View>(ui::Rect(15, height - 1, width - 15, 0.5));
  line->setBackgroundColor(rgbColor(225, 225, 225));
  return line;
}

TVLEditPersonalInfoViewCell::TVLEditPersonalInfoViewCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      state_(std::make_shared<State>()) {
  const double width = ui::Screen::mainScreen().bounds().width();
  titleLabel_ = std::make_shared<ui::Label>(ui::Rect(15, 10, 70, 25));
  titleLabel_->setFont(ui::Font::systemFontOfSize(13));
  titleLabel_->setTextColor(rgbColor(43, 43, 54));
  contentView()->addSubview(titleLabel_);

  descriptionTextField_ = std::make_shared<ui::TextField>(ui::Rect(80, 10, width - 95, 25));
  descriptionTextField_->setFont(ui::Font::systemFontOfSize(15));
  descriptionTextField_->setTextColor(rgbColor(43, 43, 54));
  // Runs on every edit and trims the field to whatever limit State holds at that moment.
  descriptionTextField_->addAction(
      [state = state_](const std::shared_ptr<ui::Control>& sender) {
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(sender)) {
          limitTextFieldWithBytesLength(*field, state->maxInputNumber);
        }
      },
      ui::ControlEventEditingChanged);
  // Hands over a copy of the text only when editing ends and only if an input block has been set.
  descriptionTextField_->addAction(
      [state = state_](const std::shared_ptr<ui::Control>& sender) {
        auto field = std::dynamic_pointer_cast<ui::TextField>(sender);
        if (field && state->inputBlock) state->inputBlock(std::string(field->text()));
      },
      ui::ControlEventEditingDidEnd);
  contentView()->addSubview(descriptionTextField_);
  // Placed once, at the cell's height when it is built.
  contentView()->addSubview(TVLEditRowLine(bounds().height()));
}
