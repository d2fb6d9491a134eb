// PNG (libpng) and JPEG (libjpeg-turbo) decoding and encoding of Bitmaps. Internal to
// platform/ui; Image is the public face. Thread-safe: each thread keeps its own TurboJPEG
// handles and output buffer, so repeated encodes on one thread allocate nothing new.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/ui/drawing/bitmap.h"

namespace ui::detail {

// Null when the bytes are not a PNG or JPEG this machine can decode.
std::shared_ptr<Bitmap> decodeImage(std::span<const uint8_t> bytes);

// Decoded scaled down, proportions kept, so that neither side exceeds `maxSide` pixels (a
// picture within it as is), without holding the full-size pixels of a bigger one: a JPEG is
// decoded at a reduced scale of libjpeg-turbo's, a PNG shrunk row by row as it is read (an
// interlaced PNG, whose rows are whole only at the end, is decoded in full first). Null as
// decodeImage().
std::shared_ptr<Bitmap> decodeImageFitting(std::span<const uint8_t> bytes, int maxSide);

// Empty on failure.
std::vector<uint8_t> encodePng(const Bitmap& bitmap);

// The one mapping of the phone's JPEG quality (0 = smallest file, 1 = best) to libjpeg's
// percent scale: round(quality * 100), at least 1 (libjpeg's floor) and at most 100. A quality
// outside 0-1 is clamped and NaN counts as 0.
int jpegQualityPercent(double quality);

// Baseline JPEG with 4:2:0 chroma subsampling. Translucent pixels are encoded as drawn on
// black (the alpha is dropped), as the phone does. Empty on failure.
std::vector<uint8_t> encodeJpeg(const Bitmap& bitmap, double quality);

}  // namespace ui::detail
