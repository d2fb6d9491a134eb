/*
 * Builds images from files, bytes or a fill colour, and derives new images from existing ones.
 * Bytes are decoded by detail::decodeImage or decodeImageFitting. Colour fills and resizes are
 * painted through an ImageContext, whose makeImage returns the result. Resizable and
 * rendering-mode variants copy the Image, so the bitmap stays shared and only the drawing settings
 * change. Cropping copies pixel rows into a new Bitmap.
 */
#include "platform/ui/drawing/image.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/ui/drawing/image_codecs.h"
#include "platform/ui/drawing/image_context.h"
#include "platform/ui/drawing/image_resources.h"

namespace ui {

// A scale of zero or less falls back to 1, so size() never divides by zero or by a negative.
Image::Image(std::shared_ptr<const Bitmap> bitmap, double scale)
    : bitmap_(std::move(bitmap)), scale_(scale > 0 ? scale : 1) {}

namespace {

std::optional<std::vector<uint8_t>> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives nullopt. An empty file gives no bytes, which decodes to
  // null because neither signature check passes.
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

}  // namespace

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path) {
  auto bytes = readBytes(path);
  if (!bytes) return nullptr;
  return imageWithData(*bytes, detail::scaleInFileName(path));
}

std::shared_ptr<Image> Image::imageWithContentsOfFile(const std::string& path, int maxPixelSide) {
  auto bytes = readBytes(path);
  if (!bytes) return nullptr;
  std::shared_ptr<Bitmap> bitmap = detail::decodeImageFitting(*bytes, maxPixelSide);
  if (!bitmap) return nullptr;
  // The decoded pixels are already shrunk to fit, so any scale in the file name is ignored and 1
  // is used.
  return std::make_shared<Image>(std::move(bitmap), 1);
}

std::shared_ptr<Image> Image::imageWithData(std::span<const uint8_t> data, double scale) {
  std::shared_ptr<Bitmap> bitmap = detail::decodeImage(data);
  if (!bitmap) return nullptr;
  return std::make_shared<Image>(std::move(bitmap), scale);
}

std::shared_ptr<Image> Image::imageWithData(std::string_view data, double scale) {
  // The characters are viewed as bytes without being copied.
  return imageWithData(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()), scale);
}

std::shared_ptr<Image> Image::imageWithColor(const Color& color, Size size, double scale) {
  ImageContext context(size, false, scale > 0 ? scale : 1);
  context.context().fillRect(Rect(Point{}, size), color);
  return context.makeImage();
}

Size Image::size() const {
  // For example, a 200x100 pixel bitmap at scale 2 measures 100x50 points.
  return Size{bitmap_->width() / scale_, bitmap_->height() / scale_};
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(const EdgeInsets& insets,
                                                          ImageResizingMode mode) const {
  // Copying the Image copies only the shared_ptr, so both images use the same pixels.
  auto copy = std::make_shared<Image>(*this);
  copy->capInsets_ = insets;
  copy->resizingMode_ = mode;
  copy->resizable_ = true;
  return copy;
}

std::shared_ptr<Image> Image::stretchableImageWithLeftCapWidth(long leftCapWidth,
                                                               long topCapHeight) const {
  Size s = size();
  double left = std::max(0L, leftCapWidth);
  double top = std::max(0L, topCapHeight);
  // The older call keeps one point in the middle; zero means no caps on that axis.
  double right = left > 0 ? std::max(0.0, s.width - left - 1) : 0;
  double bottom = top > 0 ? std::max(0.0, s.height - top - 1) : 0;
  return resizableImageWithCapInsets(EdgeInsets{top, left, bottom, right},
                                     ImageResizingMode::Stretch);
}

std::shared_ptr<Image> Image::imageWithRenderingMode(ImageRenderingMode mode) const {
  auto copy = std::make_shared<Image>(*this);
  copy->renderingMode_ = mode;
  return copy;
}

std::vector<uint8_t> Image::jpegData(double quality) const {
  return detail::encodeJpeg(*bitmap_, quality);
}

std::vector<uint8_t> Image::pngData() const {
  return detail::encodePng(*bitmap_);
}

std::shared_ptr<Image> Image::resizedTo(Size size, double scale) const {
  ImageContext context(size, false, scale);
  // drawImage keeps the caps of a resizable image and stretches only its middle.
  context.context().drawImage(*this, Rect(Point{}, size));
  return context.makeImage();
}

std::shared_ptr<Image> Image::croppedTo(const Rect& pixelRect) const {
  Rect whole(0, 0, bitmap_->width(), bitmap_->height());
  // A rectangle that lies partly outside the bitmap is cut down to the part inside.
  Rect r = pixelRect.integral().intersection(whole);
  if (r.isEmpty()) return nullptr;
  int x0 = static_cast<int>(r.minX()), y0 = static_cast<int>(r.minY());
  int w = static_cast<int>(r.width()), h = static_cast<int>(r.height());
  auto out = std::make_shared<Bitmap>(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows are copied one by one because the two bitmaps' strides can differ. Each pixel is 4
    // bytes, so x0 * 4 is the byte offset within a source row.
    std::memcpy(out->data() + static_cast<size_t>(y) * out->stride(),
                bitmap_->data() + static_cast<size_t>(y0 + y) * bitmap_->stride() +
                    static_cast<size_t>(x0) * 4,
                static_cast<size_t>(w) * 4);
  }
  // Only the pixels and scale are carried over, so cap insets, resizability and rendering mode
  // return to their defaults.
  return std::make_shared<Image>(std::move(out), scale_);
}

}  // namespace ui
