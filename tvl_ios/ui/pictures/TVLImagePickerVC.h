// The system image picker in the client's dark bar: opaque, rgb(40, 40, 40), white 16-point
// title, light status bar. Main thread only.
#pragma once

#include "platform/kits/photos/image_picker_controller.h"

class TVLImagePickerVC : public kits::ImagePickerController {
 public:
  TVLImagePickerVC();
  ui::StatusBarStyle preferredStatusBarStyle() const override {
    return ui::StatusBarStyle::LightContent;
  }
};
