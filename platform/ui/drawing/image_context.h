// An off-screen bitmap to draw into, then to take as an Image (the phone's "begin image
// context with options" and "image from current image context"). Sized in points at a scale.
// Not copyable. Thread-compatible: one thread draws into one context.
#pragma once

#include <memory>

#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/graphics_context.h"
#include "platform/ui/views/geometry.h"

struct _cairo_surface;

namespace ui {

class Image;

class ImageContext {
 public:
  // `scale` <= 0 means the screen's scale. An opaque context starts black, else transparent.
  // A size of zero (or too large) gives a context that draws nothing and makes no image.
  ImageContext(Size size, bool opaque, double scale);
  ~ImageContext();

  ImageContext(const ImageContext&) = delete;
  ImageContext& operator=(const ImageContext&) = delete;

  // Drawing in points; (0, 0) is the top left.
  GraphicsContext& context() { return *context_; }
  double scale() const { return scale_; }

  // A copy of what has been drawn so far; null for an empty context.
  std::shared_ptr<Image> makeImage() const;

 private:
  double scale_;
  Bitmap bitmap_;
  _cairo_surface* surface_ = nullptr;
  _cairo* cr_ = nullptr;
  std::unique_ptr<GraphicsContext> context_;
};

}  // namespace ui
