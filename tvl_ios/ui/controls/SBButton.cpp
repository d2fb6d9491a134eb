/*
 * Holds the non-template set-up steps that the header's factories call in order: configure first,
 * then images, title and backgrounds, border, or the GMButton placeholder and address. Each step
 * sets only what it is given, leaving the button's own values in place for null images, zero sizes
 * and absent colours.
 */
#include "tvl_ios/ui/controls/SBButton.h"

void SBButton::configure(ui::Button& button, const ui::Rect& frame) {
  button.setBackgroundColor(ui::Color::clearColor());
  button.setOpaque(true);
  button.setExclusiveTouch(true);
  button.setFrame(frame);
}

void SBButton::setImages(ui::Button& button, const std::shared_ptr<ui::Image>& norImage,
                         const std::shared_ptr<ui::Image>& selImage,
                         const std::shared_ptr<ui::Image>& higImage) {
  if (norImage) button.setImage(norImage, ui::ControlStateNormal);
  if (selImage) button.setImage(selImage, ui::ControlStateSelected);
  if (higImage) button.setImage(higImage, ui::ControlStateHighlighted);
}

void SBButton::setTitleAndBackgrounds(ui::Button& button, const std::string& title,
                                      const ui::Font& titleFont, const ui::Color& titleColor,
                                      const std::shared_ptr<ui::Image>& norBgImage,
                                      const std::shared_ptr<ui::Image>& selBgImage) {
  button.setTitle(title, ui::ControlStateNormal);
  // The font goes on the title label itself, while the title and its colour are set only for the
  // normal state.
  button.titleLabel()->setFont(titleFont);
  button.setTitleColor(titleColor, ui::ControlStateNormal);
  if (norBgImage) button.setBackgroundImage(norBgImage, ui::ControlStateNormal);
  if (selBgImage) button.setBackgroundImage(selBgImage, ui::ControlStateSelected);
}

void SBButton::setBorder(ui::Button& button, double radius, double borderWidth,
                         const std::optional<ui::Color>& borderColor) {
  // A zero radius or width leaves the layer's current value as it is rather than resetting it.
  if (radius != 0) button.layer().setCornerRadius(radius);
  if (borderWidth != 0) button.layer().setBorderWidth(borderWidth);
  if (borderColor) button.layer().setBorderColor(*borderColor);
}

void SBButton::setUpImageButton(GMButton& button, std::shared_ptr<ui::Image> defaultImage,
                                const std::optional<std::string>& imageURL) {
  button.setPlaceholderImage(defaultImage ? std::move(defaultImage)
                                          : ui::Image::imageNamed("320_320"));
  button.setHideDownloadButton(true);
  button.setStopAnimated(true);
  // Without an address, the placeholder is only stored; updateImageViewWithURL is what puts it on
  // the normal state.
  if (imageURL) button.updateImageViewWithURL(*imageURL);
}
