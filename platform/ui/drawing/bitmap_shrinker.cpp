/*
 * Shrinks a premultiplied ARGB32 picture with a box filter that is fed one source row at a time.
 * The constructor maps each source column to a destination column and counts how many source
 * columns land in each. addRow adds a row's four channel bytes into per-column sums. When a source
 * row maps to a new destination row, flushRow writes the rounded means of the rows gathered so far
 * and clears the sums. finish returns the bitmap only after every source row has come in, and
 * shrinkBitmap drives the same path over a whole Bitmap.
 */
#include "platform/ui/drawing/bitmap_shrinker.h"

#include <algorithm>
#include <cmath>

namespace ui::detail {

PixelSize fittingSize(PixelSize size, int maxSide) {
  int longer = std::max(size.width, size.height);
  // A size that already fits, or one with no positive side, comes back unchanged. For example,
  // 4000 x 3000 with maxSide 1000 gives a factor of 0.25 and a result of 1000 x 750.
  if (longer <= maxSide || longer <= 0) return size;
  double factor = static_cast<double>(std::max(1, maxSide)) / longer;
  auto scaled = [&](int side) {
    return std::clamp(static_cast<int>(std::lround(side * factor)), 1, std::max(1, maxSide));
  };
  return {scaled(size.width), scaled(size.height)};
}

BitmapShrinker::BitmapShrinker(PixelSize from, PixelSize to)
    : from_(from),
      to_(to),
      column_(static_cast<size_t>(from.width)),
      width_(static_cast<size_t>(to.width)),
      sums_(static_cast<size_t>(to.width) * 4),
      out_(std::make_shared<Bitmap>(to.width, to.height)) {
  for (int x = 0; x < from.width; ++x) {
    // This is the floor of x * to / from, widened to 64 bits so the product cannot overflow. For 5
    // columns into 2, columns 0 to 2 go to 0 and columns 3 and 4 go to 1, so width_ is {3, 2}.
    int column = static_cast<int>(static_cast<int64_t>(x) * to.width / from.width);
    column_[static_cast<size_t>(x)] = column;
    ++width_[static_cast<size_t>(column)];
  }
}

void BitmapShrinker::addRow(const uint32_t* row) {
  if (sourceRow_ >= from_.height) return;
  int target = static_cast<int>(static_cast<int64_t>(sourceRow_) * to_.height / from_.height);
  // A source row that maps to a later destination row first writes out the row gathered for the
  // previous one.
  if (target != outRow_) flushRow();
  for (int x = 0; x < from_.width; ++x) {
    uint32_t p = row[x];
    uint64_t* sum = &sums_[static_cast<size_t>(column_[static_cast<size_t>(x)]) * 4];
    sum[0] += p >> 24;
    sum[1] += (p >> 16) & 0xFF;
    sum[2] += (p >> 8) & 0xFF;
    sum[3] += p & 0xFF;
  }
  ++rowsInSums_;
  // The last source row writes out the final destination row at once, because no later row would
  // trigger it.
  if (++sourceRow_ == from_.height) flushRow();
}

void BitmapShrinker::flushRow() {
  if (rowsInSums_ > 0 && outRow_ < to_.height && !out_->isEmpty()) {
    auto* out = reinterpret_cast<uint32_t*>(out_->data() + static_cast<size_t>(outRow_) *
                                                               static_cast<size_t>(out_->stride()));
    for (int x = 0; x < to_.width; ++x) {
      // The divisor is the columns times the rows in the box, and adding half of it first rounds
      // each mean to the nearest value.
      uint64_t count = static_cast<uint64_t>(width_[static_cast<size_t>(x)]) * rowsInSums_;
      const uint64_t* sum = &sums_[static_cast<size_t>(x) * 4];
      auto mean = [&](int channel) {
        return static_cast<uint32_t>((sum[channel] + count / 2) / count);
      };
      out[x] = (mean(0) << 24) | (mean(1) << 16) | (mean(2) << 8) | mean(3);
    }
  }
  std::fill(sums_.begin(), sums_.end(), 0);
  rowsInSums_ = 0;
  ++outRow_;
}

std::shared_ptr<Bitmap> BitmapShrinker::finish() {
  if (sourceRow_ < from_.height || out_->isEmpty()) return nullptr;
  return out_;
}

std::shared_ptr<Bitmap> shrinkBitmap(const Bitmap& bitmap, PixelSize to) {
  BitmapShrinker shrinker({bitmap.width(), bitmap.height()}, to);
  for (int y = 0; y < bitmap.height(); ++y) {
    shrinker.addRow(reinterpret_cast<const uint32_t*>(bitmap.data() +
                                                      static_cast<size_t>(y) * bitmap.stride()));
  }
  return shrinker.finish();
}

}  // namespace ui::detail
