/*
 * Holds 4 bytes per pixel in rows of width * 4 bytes, with alpha in the top byte; colorAt divides
 * each colour byte by the alpha byte.
 */
#include "platform/ui/drawing/bitmap.h"

#include <cstring>

namespace ui {

Bitmap::Bitmap(int width, int height) {
  // A size out of range leaves the bitmap without pixels. The product is taken in long long, so it
  // cannot overflow int.
  if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension ||
      static_cast<long long>(width) * height > kMaxPixels) {
    return;
  }
  width_ = width;
  height_ = height;
  stride_ = width * 4;
  pixels_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(height), 0);
}

uint32_t Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  uint32_t v;
  std::memcpy(&v, pixels_.data() + static_cast<size_t>(y) * stride_ + static_cast<size_t>(x) * 4,
              4);
  return v;
}

Color Bitmap::colorAt(int x, int y) const {
  uint32_t p = pixel(x, y);
  double a = static_cast<double>((p >> 24) & 0xFF);
  if (a == 0) return Color();
  // Example: alpha 128 and a red byte of 64 give red 0.5 and alpha about 0.502.
  auto un = [&](int shift) { return static_cast<double>((p >> shift) & 0xFF) / a; };
  return Color(un(16), un(8), un(0), a / 255.0);
}

bool Bitmap::isOpaque() const {
  // An empty bitmap counts as opaque.
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if ((pixel(x, y) >> 24) != 0xFF) return false;
    }
  }
  return true;
}

}  // namespace ui
