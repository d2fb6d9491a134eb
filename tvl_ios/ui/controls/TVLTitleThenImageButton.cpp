/*
 * Places the title before the image and centres the pair in the content rect, with a gap taken
 * from the image edge insets.
 */
#include "tvl_ios/ui/controls/TVLTitleThenImageButton.h"

#include <algorithm>

double TVLTitleThenImageButton::gapBeforeImage() {
  const ui::EdgeInsets insets = imageEdgeInsets();
  // The gap is the left inset minus the right inset minus the title width, floored at 0: left 40,
  // right 0 and a 30-wide title give 10.
  return std::max(0.0, insets.left - insets.right - titleLabel()->frame().width());
}

void TVLTitleThenImageButton::layoutSubviews() {
  // The base layout runs first, so the label and image frames already have their sizes.
  ui::Button::layoutSubviews();
  ui::Rect title = titleLabel()->frame();
  ui::Rect image = imageView()->frame();
  const double gap = gapBeforeImage();
  const ui::Rect content = bounds().inset(contentEdgeInsets());
  title.origin.x = content.midX() - (title.width() + gap + image.width()) / 2;
  image.origin.x = title.maxX() + gap;
  titleLabel()->setFrame(title);
  imageView()->setFrame(image);
}
