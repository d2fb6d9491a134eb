// Turning a photo into JPEG data under a byte limit before upload, and the aspect-fill
// arithmetic behind it. Stateless; safe on any thread (callers compress on a global queue).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/drawing/image.h"
#include "platform/ui/views/geometry.h"

// JPEG data of `image` of at most `limit` bytes, found by a fixed ladder:
//   1. quality 1.0;
//   2. qualities 0.8, 0.6, 0.4, 0.2, 0.0;
//   3. the quality-0.0 JPEG decoded, redrawn at 0.9, 0.8, 0.7, 0.6 and 0.5 of the image's size
//      (aspect fill) and encoded at quality 1.0;
//   4. that factor-0.5 picture at qualities 0.8 down to 0.0, then ever smaller redraws at
//      quality 0.0, until the data fits.
// The first JPEG that fits is the answer. Empty when nothing fits (a limit below the smallest
// JPEG of a one-pixel picture) or the image cannot be encoded.
std::vector<uint8_t> compressTolimitByte(const ui::Image& image, std::size_t limit);

// `image` redrawn into a new image of scale 1 at the aspect-fill scale for `size`, so it covers
// `size` on both sides. Null when the result would be empty.
std::shared_ptr<ui::Image> equalScaleCompressImage(const ui::Image& image, ui::Size size);

// The aspect-fill scale of `bigSize` for `smallSize`: small width / big width when the big size
// is relatively taller, else small height / big height. 0 when either size is empty.
double getCompressScaleWithBigSize(ui::Size bigSize, ui::Size smallSize);

// A rectangle of `cutSize` centred in `bigSize`.
ui::Rect getCutRectWithBigSize(ui::Size bigSize, ui::Size cutSize);

// `image` aspect-filled to `size` and cropped to the centred `size`. Null when empty.
std::shared_ptr<ui::Image> getCutImageSize(ui::Size size, const ui::Image& image);
