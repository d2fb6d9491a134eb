// A centred button whose image (a drop-down arrow) stands after its title. Its insets are given
// the phone's way, the image's left inset being the title's width plus the gap wanted before
// the image; laid out literally they put the arrow over the title's last character. This button
// keeps what they aim at: title, then that gap (at least 0), then the image, centred together
// in the content, whatever the title insets say. Vertical placement is the plain button's.
#pragma once

#include "platform/ui/controls/button.h"

class TVLTitleThenImageButton : public ui::Button {
 public:
  using ui::Button::Button;

  // The space between the title's end and the image's start.
  double gapBeforeImage();

  void layoutSubviews() override;
};
