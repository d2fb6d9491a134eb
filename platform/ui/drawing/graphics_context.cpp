#include "platform/ui/drawing/graphics_context.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <cairo.h>

#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_engine.h"

namespace ui {
namespace {

// A cairo surface over an image's pixels; cairo only reads a source surface.
cairo_surface_t* surfaceOf(const Bitmap& bm) {
  return cairo_image_surface_create_for_data(const_cast<uint8_t*>(bm.data()), CAIRO_FORMAT_ARGB32,
                                             bm.width(), bm.height(), bm.stride());
}

// Paints the pixel rectangle `src` of `surface` stretched over `dest`.
void paintPatch(cairo_t* cr, cairo_surface_t* surface, const Rect& src, const Rect& dest,
                const std::optional<Color>& tint) {
  if (src.width() < 1 || src.height() < 1 || dest.width() <= 0 || dest.height() <= 0) return;
  cairo_surface_t* patch = cairo_surface_create_for_rectangle(surface, src.minX(), src.minY(),
                                                              src.width(), src.height());
  cairo_save(cr);
  cairo_rectangle(cr, dest.minX(), dest.minY(), dest.width(), dest.height());
  cairo_clip(cr);
  cairo_translate(cr, dest.minX(), dest.minY());
  cairo_scale(cr, dest.width() / src.width(), dest.height() / src.height());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(patch);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  if (tint) {
    cairo_set_source_rgba(cr, tint->red(), tint->green(), tint->blue(), tint->alpha());
    cairo_mask(cr, pattern);
  } else {
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
  }
  cairo_pattern_destroy(pattern);
  cairo_restore(cr);
  cairo_surface_destroy(patch);
}

}  // namespace

void GraphicsContext::save() {
  cairo_save(cr_);
}
void GraphicsContext::restore() {
  cairo_restore(cr_);
}
void GraphicsContext::translate(double dx, double dy) {
  cairo_translate(cr_, dx, dy);
}

void GraphicsContext::concat(const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  cairo_transform(cr_, &m);
}

void GraphicsContext::roundedRectPath(const Rect& rect, double radius) {
  Rect r = rect.standardized();
  radius = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
  if (radius <= 0) {
    cairo_rectangle(cr_, r.minX(), r.minY(), r.width(), r.height());
    return;
  }
  constexpr double kPi = std::numbers::pi;
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, r.maxX() - radius, r.minY() + radius, radius, -kPi / 2, 0);
  cairo_arc(cr_, r.maxX() - radius, r.maxY() - radius, radius, 0, kPi / 2);
  cairo_arc(cr_, r.minX() + radius, r.maxY() - radius, radius, kPi / 2, kPi);
  cairo_arc(cr_, r.minX() + radius, r.minY() + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr_);
}

void GraphicsContext::clipToRect(const Rect& rect, double cornerRadius) {
  roundedRectPath(rect, cornerRadius);
  cairo_clip(cr_);
}

void GraphicsContext::setSource(const Color& color) {
  const auto& image = color.patternImage();
  if (!image) {
    cairo_set_source_rgba(cr_, color.red(), color.green(), color.blue(), color.alpha());
    return;
  }
  cairo_surface_t* surface = surfaceOf(image->bitmap());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, image->scale(), image->scale());
  cairo_pattern_set_matrix(pattern, &m);
  cairo_set_source(cr_, pattern);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(surface);
}

void GraphicsContext::fillRect(const Rect& rect, const Color& color, double cornerRadius) {
  if (color.isClear() || rect.isEmpty()) return;
  cairo_save(cr_);
  roundedRectPath(rect, cornerRadius);
  setSource(color);
  if (color.patternImage() && color.alpha() < 1) {
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, color.alpha());
  } else {
    cairo_fill(cr_);
  }
  cairo_restore(cr_);
}

void GraphicsContext::strokeRect(const Rect& rect, const Color& color, double lineWidth,
                                 double cornerRadius) {
  if (color.isClear() || lineWidth <= 0 || rect.isEmpty()) return;
  cairo_save(cr_);
  double half = lineWidth / 2;
  roundedRectPath(rect.insetBy(half, half), std::max(0.0, cornerRadius - half));
  setSource(color);
  cairo_set_line_width(cr_, lineWidth);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void GraphicsContext::drawImage(const Image& image, const Rect& destRect,
                                std::optional<Color> tint) {
  Rect dest = destRect.standardized();
  if (dest.isEmpty()) return;
  const Bitmap& bm = image.bitmap();
  cairo_surface_t* surface = surfaceOf(bm);
  double pw = bm.width(), ph = bm.height(), s = image.scale();
  if (!image.isResizable()) {
    paintPatch(cr_, surface, Rect(0, 0, pw, ph), dest, tint);
    cairo_surface_destroy(surface);
    return;
  }
  // Nine patches: caps keep their size (shrunk together when the destination is smaller).
  EdgeInsets caps = image.capInsets();
  double l = std::clamp(caps.left * s, 0.0, pw), r = std::clamp(caps.right * s, 0.0, pw - l);
  double t = std::clamp(caps.top * s, 0.0, ph), b = std::clamp(caps.bottom * s, 0.0, ph - t);
  double fx = std::min(1.0, dest.width() / std::max((l + r) / s, 1e-9));
  double fy = std::min(1.0, dest.height() / std::max((t + b) / s, 1e-9));
  double dl = l / s * fx, dr = r / s * fx, dt = t / s * fy, db = b / s * fy;
  double sx[4] = {0, l, pw - r, pw};
  double sy[4] = {0, t, ph - b, ph};
  double dx[4] = {dest.minX(), dest.minX() + dl, dest.maxX() - dr, dest.maxX()};
  double dy[4] = {dest.minY(), dest.minY() + dt, dest.maxY() - db, dest.maxY()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      paintPatch(cr_, surface, Rect(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]),
                 Rect(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]), tint);
    }
  }
  cairo_surface_destroy(surface);
}

void GraphicsContext::drawImage(const Image& image, const Rect& bounds, ContentMode mode,
                                std::optional<Color> tint, bool clip) {
  Rect dest = image.isResizable() ? bounds : contentRectForMode(mode, bounds, image.size());
  cairo_save(cr_);
  if (clip) clipToRect(bounds);
  drawImage(image, dest, tint);
  cairo_restore(cr_);
}

void GraphicsContext::drawText(const detail::TextBlock& block, Point origin) {
  detail::TextEngine::shared().draw(cr_, block, origin);
}

void GraphicsContext::beginTransparencyLayer() {
  cairo_push_group(cr_);
}

void GraphicsContext::endTransparencyLayer(double alpha) {
  cairo_pop_group_to_source(cr_);
  cairo_paint_with_alpha(cr_, std::clamp(alpha, 0.0, 1.0));
}

}  // namespace ui
