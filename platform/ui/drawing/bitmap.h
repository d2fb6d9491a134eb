// Decoded pixels: premultiplied 32-bit ARGB in native byte order (cairo's ARGB32), rows of
// `stride` bytes. Images share one immutable Bitmap; drawing contexts write into their own.
// Thread-compatible.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/drawing/color.h"

namespace ui {

class Bitmap {
 public:
  // Largest width or height, and pixel count, accepted from a decoder or a drawing context
  // (a hostile file must not make us allocate gigabytes).
  static constexpr int kMaxDimension = 16384;
  static constexpr long long kMaxPixels = 50'000'000;

  // A transparent bitmap; 0 x 0 when the size is invalid or too large.
  Bitmap(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }
  bool isEmpty() const { return width_ == 0 || height_ == 0; }

  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }

  // The premultiplied pixel at (x, y); 0 outside the bitmap.
  uint32_t pixel(int x, int y) const;
  // The colour at (x, y) with alpha divided out; clear outside the bitmap.
  Color colorAt(int x, int y) const;
  // True when every pixel is fully opaque.
  bool isOpaque() const;

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace ui
