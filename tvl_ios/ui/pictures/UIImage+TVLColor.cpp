/*
 * Fills a scale-1 context with one colour and returns the snapshot.
 */
#include "tvl_ios/ui/pictures/UIImage+TVLColor.h"

#include <algorithm>

#include "platform/ui/drawing/image_context.h"

std::shared_ptr<ui::Image> createImageWithColor(const ui::Color& color) {
  return imageWithColor(color, {1, 1});
}

std::shared_ptr<ui::Image> imageWithColor(const ui::Color& color, ui::Size size, double alpha) {
  ui::ImageContext context(size, false, 1);
  // The clamped alpha scales the colour's own: colour alpha 0.8 at alpha 0.5 gives 0.4.
  context.context().fillRect(ui::Rect({}, size), color.colorWithAlphaComponent(
                                                     color.alpha() * std::clamp(alpha, 0.0, 1.0)));
  return context.makeImage();
}
