/*
 * Styles the badge in setAge: rounded corners, an 11-point font that shrinks to fit, the age as
 * the title in the normal and highlighted states, and a colour and icon chosen by the sex code.
 */
#include "tvl_ios/ui/controls/TVLSexButton.h"

#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLSexButton::TVLSexButton(ui::Point origin) : ui::Button(ui::Rect(origin.x, origin.y, 33, 13)) {}

void TVLSexButton::setAge(const std::string& age, const std::string& sex) {
  layer().setCornerRadius(2);
  titleLabel()->setFont(ui::Font::systemFontOfSize(11));
  titleLabel()->setAdjustsFontSizeToFitWidth(true);
  for (ui::ControlState state : {ui::ControlStateNormal, ui::ControlStateHighlighted}) {
    setTitle(age, state);
    setTitleColor(ui::Color::whiteColor(), state);
  }
  // Only the exact string "0" counts as male; every other code gets the pink style.
  bool male = sex == "0";
  setBackgroundColor(male ? rgbColor(153, 187, 247) : rgbColor(249, 148, 171));
  auto icon = ui::Image::imageNamed(male ? "Inv_icon_man.png" : "Inv_icon_girl.png");
  setImage(icon, ui::ControlStateNormal);
  setImage(icon, ui::ControlStateHighlighted);
  // Moves the icon 4 points left of its default place.
  setImageEdgeInsets(ui::EdgeInsets{0, -4, 0, 0});
}
