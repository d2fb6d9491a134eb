#include "platform/ui/drawing/image_codecs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <png.h>
#include <turbojpeg.h>

#include "platform/ui/drawing/bitmap_shrinker.h"

namespace ui::detail {
namespace {

constexpr bool kLittle = std::endian::native == std::endian::little;

// ARGB32 in native order, as PNG and TurboJPEG name byte layouts.
constexpr auto kPngFormat = kLittle ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
constexpr int kJpegFormat = kLittle ? TJPF_BGRX : TJPF_XRGB;
constexpr int kJpegDecodeFormat = kLittle ? TJPF_BGRA : TJPF_ARGB;

bool isPng(std::span<const uint8_t> b) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return b.size() >= 8 && std::memcmp(b.data(), kSig, 8) == 0;
}

bool isJpeg(std::span<const uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// One TurboJPEG handle of each kind per thread, kept for the thread's life.
struct TurboHandles {
  tjhandle compressor = nullptr;
  tjhandle decompressor = nullptr;
  unsigned char* buffer = nullptr;
  unsigned long capacity = 0;

  ~TurboHandles() {
    if (compressor) tjDestroy(compressor);
    if (decompressor) tjDestroy(decompressor);
    if (buffer) tjFree(buffer);
  }
};

TurboHandles& turbo() {
  thread_local TurboHandles handles;
  return handles;
}

// Premultiplies one row of straight-alpha pixels in place.
void premultiplyRow(uint32_t* row, int width) {
  for (int x = 0; x < width; ++x) {
    uint32_t p = row[x];
    uint32_t a = p >> 24;
    if (a == 0xFF) continue;
    auto mul = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
    row[x] = (a << 24) | mul(16) | mul(8) | mul(0);
  }
}

// Straight-alpha pixel order from PNG -> premultiplied, in place (alpha is the top byte).
void premultiply(Bitmap& bm) {
  for (int y = 0; y < bm.height(); ++y) {
    premultiplyRow(reinterpret_cast<uint32_t*>(bm.data() + static_cast<size_t>(y) * bm.stride()),
                   bm.width());
  }
}

std::shared_ptr<Bitmap> decodePng(std::span<const uint8_t> bytes) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  if (image.width == 0 || image.height == 0 || image.width > Bitmap::kMaxDimension ||
      image.height > Bitmap::kMaxDimension) {
    png_image_free(&image);
    return nullptr;
  }
  image.format = kPngFormat;
  auto bitmap =
      std::make_shared<Bitmap>(static_cast<int>(image.width), static_cast<int>(image.height));
  if (bitmap->isEmpty()) {  // too many pixels
    png_image_free(&image);
    return nullptr;
  }
  if (!png_image_finish_read(&image, nullptr, bitmap->data(), bitmap->stride(), nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  premultiply(*bitmap);
  return bitmap;
}

// Where a PNG's rows go as libpng makes them: into a shrinker one at a time, or, for an
// interlaced file (whose rows are only whole after the last pass), into a full bitmap first.
class PngRowTarget {
 public:
  explicit PngRowTarget(int maxSide) : maxSide_(maxSide) {}

  bool begin(png_uint_32 width, png_uint_32 height, bool interlaced) {
    if (width == 0 || height == 0 || width > Bitmap::kMaxDimension ||
        height > Bitmap::kMaxDimension ||
        static_cast<long long>(width) * height > Bitmap::kMaxPixels) {
      return false;
    }
    from_ = {static_cast<int>(width), static_cast<int>(height)};
    if (interlaced) {
      full_ = std::make_shared<Bitmap>(from_.width, from_.height);
      return !full_->isEmpty();
    }
    shrinker_.emplace(from_, fittingSize(from_, maxSide_));
    row_.resize(static_cast<size_t>(from_.width));
    return true;
  }
  // Where libpng writes row `y`.
  uint8_t* row(int y) {
    if (full_) return full_->data() + static_cast<size_t>(y) * full_->stride();
    return reinterpret_cast<uint8_t*>(row_.data());
  }
  // The row just read is complete (on the last pass).
  void rowDone() {
    if (full_) return;
    premultiplyRow(row_.data(), from_.width);
    shrinker_->addRow(row_.data());
  }
  std::shared_ptr<Bitmap> finish() {
    if (!full_) return shrinker_ ? shrinker_->finish() : nullptr;
    premultiply(*full_);
    PixelSize to = fittingSize(from_, maxSide_);
    return to == from_ ? full_ : shrinkBitmap(*full_, to);
  }

 private:
  int maxSide_;
  PixelSize from_;
  std::shared_ptr<Bitmap> full_;
  std::optional<BitmapShrinker> shrinker_;
  std::vector<uint32_t> row_;
};

struct PngSource {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
  if (source->bytes.size() - source->offset < length) png_error(png, "truncated");
  std::memcpy(out, source->bytes.data() + source->offset, length);
  source->offset += length;
}

void pngWarning(png_structp, png_const_charp) {}
void pngError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Reads the PNG behind `png` into `target` as native ARGB32 in straight alpha. libpng leaves
// this function by longjmp on an error, so nothing here has a destructor.
bool readPngRows(png_structp png, png_infop info, PngRowTarget* target) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  if constexpr (kLittle) {
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    png_set_swap_alpha(png);
  }
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  png_uint_32 width = png_get_image_width(png, info);
  png_uint_32 height = png_get_image_height(png, info);
  if (!target->begin(width, height, passes > 1)) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, target->row(static_cast<int>(y)), nullptr);
      if (pass == passes - 1) target->rowDone();
    }
  }
  return true;
}

std::shared_ptr<Bitmap> decodePngFitting(std::span<const uint8_t> bytes, int maxSide) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &pngError, &pngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  PngSource source{bytes};
  PngRowTarget target(maxSide);
  bool read = false;
  if (info) {
    png_set_read_fn(png, &source, &readPngBytes);
    read = readPngRows(png, info, &target);
  }
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return read ? target.finish() : nullptr;
}

// Decodes at the smallest of libjpeg-turbo's scales (1/8 steps) that still covers the fitting
// size, then shrinks the rest of the way; a `maxSide` of 0 decodes at full size.
std::shared_ptr<Bitmap> decodeJpegFitting(std::span<const uint8_t> bytes, int maxSide) {
  TurboHandles& t = turbo();
  if (!t.decompressor) t.decompressor = tjInitDecompress();
  if (!t.decompressor) return nullptr;
  auto* data = const_cast<unsigned char*>(bytes.data());
  auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(t.decompressor, data, size, &width, &height, &subsampling, &colorspace) !=
      0) {
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > Bitmap::kMaxDimension ||
      height > Bitmap::kMaxDimension) {
    return nullptr;
  }
  PixelSize to = maxSide > 0 ? fittingSize({width, height}, maxSide) : PixelSize{width, height};
  PixelSize decoded{width, height};
  int count = 0;
  tjscalingfactor* factors = tjGetScalingFactors(&count);
  for (int i = 0; factors && i < count; ++i) {
    PixelSize scaled{TJSCALED(width, factors[i]), TJSCALED(height, factors[i])};
    bool covers = scaled.width >= to.width && scaled.height >= to.height;
    if (covers && scaled.width < decoded.width) decoded = scaled;
  }
  auto bitmap = std::make_shared<Bitmap>(decoded.width, decoded.height);
  if (bitmap->isEmpty()) return nullptr;
  if (tjDecompress2(t.decompressor, data, size, bitmap->data(), decoded.width, bitmap->stride(),
                    decoded.height, kJpegDecodeFormat, 0) != 0) {
    return nullptr;
  }
  return decoded == to ? bitmap : shrinkBitmap(*bitmap, to);
}

// Whether any pixel is translucent (neither opaque nor clear), so that its premultiplied colour
// differs from the straight one.
bool hasTranslucentPixels(const Bitmap& bitmap) {
  for (int y = 0; y < bitmap.height(); ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(bitmap.data() + static_cast<size_t>(y) * bitmap.stride());
    for (int x = 0; x < bitmap.width(); ++x) {
      uint32_t a = row[x] >> 24;
      if (a != 0xFF && a != 0) return true;
    }
  }
  return false;
}

// The same pixels in straight alpha.
Bitmap straightAlpha(const Bitmap& bitmap) {
  Bitmap straight = bitmap;
  for (int y = 0; y < straight.height(); ++y) {
    auto* row =
        reinterpret_cast<uint32_t*>(straight.data() + static_cast<size_t>(y) * straight.stride());
    for (int x = 0; x < straight.width(); ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 0xFF || a == 0) continue;
      auto div = [&](int shift) {
        return std::min<uint32_t>(255, (((p >> shift) & 0xFF) * 255 + a / 2) / a) << shift;
      };
      row[x] = (a << 24) | div(16) | div(8) | div(0);
    }
  }
  return straight;
}

}  // namespace

std::shared_ptr<Bitmap> decodeImage(std::span<const uint8_t> bytes) {
  if (isPng(bytes)) return decodePng(bytes);
  if (isJpeg(bytes)) return decodeJpegFitting(bytes, 0);
  return nullptr;
}

std::shared_ptr<Bitmap> decodeImageFitting(std::span<const uint8_t> bytes, int maxSide) {
  if (isPng(bytes)) return decodePngFitting(bytes, maxSide);
  if (isJpeg(bytes)) return decodeJpegFitting(bytes, maxSide);
  return nullptr;
}

std::vector<uint8_t> encodePng(const Bitmap& bitmap) {
  if (bitmap.isEmpty()) return {};
  // libpng wants straight alpha; most pictures (whole screens) have no pixel where it differs.
  std::optional<Bitmap> converted;
  if (hasTranslucentPixels(bitmap)) converted = straightAlpha(bitmap);
  const Bitmap& pixels = converted ? *converted : bitmap;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width());
  image.height = static_cast<png_uint_32>(pixels.height());
  image.format = kPngFormat;
  // Fast: no row filters and a light zlib level. Filtering and the default level cost several
  // times the time for files only a little smaller, and pictures are written far more often
  // than they are shipped.
  image.flags = PNG_IMAGE_FLAG_FAST;
  // One pass into a buffer of the largest size the PNG can have (asking for the size first
  // would encode twice); left uninitialised, as only what is written is kept.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  if (size == 0) return {};
  auto buffer = std::make_unique_for_overwrite<uint8_t[]>(size);
  if (!png_image_write_to_memory(&image, buffer.get(), &size, 0, pixels.data(), pixels.stride(),
                                 nullptr)) {
    return {};
  }
  return std::vector<uint8_t>(buffer.get(), buffer.get() + size);
}

int jpegQualityPercent(double quality) {
  if (quality != quality) quality = 0;
  return static_cast<int>(std::clamp(std::lround(std::clamp(quality, 0.0, 1.0) * 100), 1L, 100L));
}

std::vector<uint8_t> encodeJpeg(const Bitmap& bitmap, double quality) {
  if (bitmap.isEmpty()) return {};
  TurboHandles& t = turbo();
  if (!t.compressor) t.compressor = tjInitCompress();
  if (!t.compressor) return {};
  unsigned long needed = tjBufSize(bitmap.width(), bitmap.height(), TJSAMP_420);
  if (needed == static_cast<unsigned long>(-1)) return {};
  if (t.capacity < needed) {
    if (t.buffer) tjFree(t.buffer);
    t.buffer = tjAlloc(static_cast<int>(needed));
    t.capacity = t.buffer ? needed : 0;
    if (!t.buffer) return {};
  }
  unsigned char* out = t.buffer;
  unsigned long size = t.capacity;
  if (tjCompress2(t.compressor, bitmap.data(), bitmap.width(), bitmap.stride(), bitmap.height(),
                  kJpegFormat, &out, &size, TJSAMP_420, jpegQualityPercent(quality),
                  TJFLAG_NOREALLOC) != 0) {
    return {};
  }
  return std::vector<uint8_t>(out, out + size);
}

}  // namespace ui::detail
