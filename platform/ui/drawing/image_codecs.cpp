#include "platform/ui/drawing/image_codecs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include <png.h>
#include <turbojpeg.h>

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

// Straight-alpha pixel order from PNG -> premultiplied, in place (alpha is the top byte).
void premultiply(Bitmap& bm) {
  for (int y = 0; y < bm.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(bm.data() + static_cast<size_t>(y) * bm.stride());
    for (int x = 0; x < bm.width(); ++x) {
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      if (a == 0xFF) continue;
      auto mul = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
      row[x] = (a << 24) | mul(16) | mul(8) | mul(0);
    }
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

std::shared_ptr<Bitmap> decodeJpeg(std::span<const uint8_t> bytes) {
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
  auto bitmap = std::make_shared<Bitmap>(width, height);
  if (bitmap->isEmpty()) return nullptr;  // too many pixels
  if (tjDecompress2(t.decompressor, data, size, bitmap->data(), width, bitmap->stride(), height,
                    kJpegDecodeFormat, 0) != 0) {
    return nullptr;
  }
  return bitmap;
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
  if (isJpeg(bytes)) return decodeJpeg(bytes);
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
