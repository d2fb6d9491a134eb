// Scales pictures down by averaging every source pixel into the destination pixel whose area
// it falls in (a box filter), fed one row at a time: a decoder can hand over its rows as it
// makes them, so a picture is shrunk without ever holding its full-size pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/drawing/bitmap.h"

namespace ui::detail {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// `size` scaled down, proportions kept, so that neither side exceeds `maxSide` (at least one
// pixel a side); `size` itself when it already fits.
PixelSize fittingSize(PixelSize size, int maxSide);

class BitmapShrinker {
 public:
  // REQUIRES: 0 < to.width <= from.width and 0 < to.height <= from.height.
  BitmapShrinker(PixelSize from, PixelSize to);

  // Adds the next source row (from.width premultiplied ARGB32 pixels, top row first).
  void addRow(const uint32_t* row);
  // The result once every source row is added; null before, or when it cannot be allocated.
  std::shared_ptr<Bitmap> finish();

 private:
  void flushRow();

  PixelSize from_, to_;
  std::vector<int> column_;      // the destination column of each source column
  std::vector<uint32_t> width_;  // source columns in each destination column
  std::vector<uint64_t> sums_;   // four channel sums per destination column
  std::shared_ptr<Bitmap> out_;
  int sourceRow_ = 0;
  int rowsInSums_ = 0;
  int outRow_ = 0;
};

// `bitmap` shrunk to `to` (REQUIRES: no larger than it on either side).
std::shared_ptr<Bitmap> shrinkBitmap(const Bitmap& bitmap, PixelSize to);

}  // namespace ui::detail
