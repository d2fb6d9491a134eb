/*
 * Wraps the Bitmap's pixels in a cairo ARGB32 surface scaled from points to pixels, lends drawing
 * out through a GraphicsContext on it, and copies the pixels into an Image on request.
 */
#include "platform/ui/drawing/image_context.h"

#include <cmath>

#include <cairo.h>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"

namespace ui {
namespace {

// Rounds up, with a small tolerance for float error: 10 points at scale 2.5 give ceil(25 - 1e-6) =
// 25, not 26. Anything below 1 or above kMaxDimension gives 0, which makes the bitmap empty.
int pixels(double points, double scale) {
  double p = std::ceil(points * scale - 1e-6);
  return p >= 1 && p <= Bitmap::kMaxDimension ? static_cast<int>(p) : 0;
}

}  // namespace

ImageContext::ImageContext(Size size, bool opaque, double scale)
    : scale_(scale > 0 ? scale : Screen::mainScreen().scale()),
      bitmap_(pixels(size.width, scale_), pixels(size.height, scale_)) {
  if (bitmap_.isEmpty()) {
    // A zero-size surface still gives a valid cr_, so drawing into an empty context does nothing
    // and fails nothing.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
  } else {
    surface_ = cairo_image_surface_create_for_data(
        bitmap_.data(), CAIRO_FORMAT_ARGB32, bitmap_.width(), bitmap_.height(), bitmap_.stride());
  }
  cr_ = cairo_create(surface_);
  if (opaque) {
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_paint(cr_);
  }
  cairo_scale(cr_, scale_, scale_);
  context_ = std::make_unique<GraphicsContext>(cr_);
}

// context_ holds cr_, so it goes first; cr_ then goes before the surface it draws on.
ImageContext::~ImageContext() {
  context_.reset();
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

std::shared_ptr<Image> ImageContext::makeImage() const {
  if (bitmap_.isEmpty()) return nullptr;
  // Flushing makes pending cairo drawing reach bitmap_ before it is copied.
  cairo_surface_flush(surface_);
  return std::make_shared<Image>(std::make_shared<Bitmap>(bitmap_), scale_);
}

}  // namespace ui
