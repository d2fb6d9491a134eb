/*
 * Styles the navigation bar in the constructor, so the system screens open in the dark bar from
 * their first frame.
 */
#include "tvl_ios/ui/pictures/TVLImagePickerVC.h"

#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLImagePickerVC::TVLImagePickerVC() {
  auto bar = navigationBar();
  bar->setTranslucent(false);
  bar->setBarTintColor(rgbColor(40, 40, 40));
  bar->setTitleTextAttributes({{ui::FontAttributeName, ui::Font::systemFontOfSize(16)},
                               {ui::ForegroundColorAttributeName, ui::Color::whiteColor()}});
}
