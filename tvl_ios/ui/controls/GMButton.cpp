/*
 * Stores the address, resets the normal-state image to the placeholder, and passes a non-empty
 * address with the placeholder to the loader with options 0.
 */
#include "tvl_ios/ui/controls/GMButton.h"

void GMButton::updateImageViewWithURL(const std::string& url) {
  setImageUrl(url);
  setImage(placeholderImage_, ui::ControlStateNormal);
  if (shouldShowImage() && !url.empty()) setImageWithURL(url, placeholderImage_);
}

void GMButton::setImageWithURL(const std::string& url, std::shared_ptr<ui::Image> placeholder) {
  setImageWithURL(url, std::move(placeholder), 0);
}

void GMButton::setImageWithURL(const std::string&, std::shared_ptr<ui::Image>, unsigned) {}
