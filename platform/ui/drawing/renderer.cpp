/*
 * Lays out a view tree, draws it through a TreeDrawing walk into a new Bitmap scaled from points
 * to pixels, and hands that Bitmap to an Image; writePNG encodes that Image and writes the bytes
 * to a file.
 */
#include "platform/ui/drawing/renderer.h"

#include <cmath>
#include <fstream>

#include <cairo.h>

#include "platform/base/log_sink.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/tree_drawing.h"
#include "platform/ui/views/view.h"

namespace ui {

// The same rounding as ImageContext: 100.2 points at scale 1 give 101 pixels, and 0 points give 0.
int Renderer::pixelsFor(double points, double scale) {
  double p = std::ceil(points * scale - 1e-6);
  return p >= 1 && p <= Bitmap::kMaxDimension ? static_cast<int>(p) : 0;
}

std::shared_ptr<Image> Renderer::renderView(View& root, double scale) {
  root.layoutIfNeeded();
  if (scale <= 0) scale = Screen::mainScreen().scale();
  // The bounds size is used, not the frame, so the root's position and transform play no part.
  Size size = root.bounds().size;
  auto bitmap =
      std::make_shared<Bitmap>(pixelsFor(size.width, scale), pixelsFor(size.height, scale));
  if (bitmap->isEmpty()) return nullptr;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      bitmap->data(), CAIRO_FORMAT_ARGB32, bitmap->width(), bitmap->height(), bitmap->stride());
  cairo_t* cr = cairo_create(surface);
  // The scale is set before drawing, so the walk works in points.
  cairo_scale(cr, scale, scale);
  {
    // The scope ends the walk and the GraphicsContext before cr is destroyed.
    GraphicsContext context(cr);
    detail::TreeDrawing drawing(context);
    drawing.drawTree(root);
  }
  cairo_destroy(cr);
  // Flushing puts all drawing in the bitmap before the Image takes it.
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  // The image takes the pixels as drawn: no copy.
  return std::make_shared<Image>(std::move(bitmap), scale);
}

bool Renderer::writePNG(View& root, const std::string& path, double scale) {
  std::shared_ptr<Image> image = renderView(root, scale);
  std::vector<uint8_t> png = image ? image->pngData() : std::vector<uint8_t>();
  if (png.empty()) {
    base::logWarning("renderer: nothing to write to " + path);
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // A file that failed to open also ends up here, since writing to a failed stream leaves it
  // failed.
  if (!out) {
    base::logWarning("renderer: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace ui
