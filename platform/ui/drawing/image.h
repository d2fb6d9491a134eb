// An immutable picture: decoded pixels shared between copies, a scale (pixels per point), and
// how it is drawn (cap insets for stretching, template tinting). Loading by name looks in the
// application's resources with @2x/@3x variants. Images are handed around as
// std::shared_ptr<Image>. Thread-safe (immutable; the by-name cache is locked).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/views/geometry.h"

namespace ui {

enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };
enum class ImageResizingMode { Tile, Stretch };

class Image {
 public:
  // REQUIRES: bitmap is not null and not empty; scale > 0.
  Image(std::shared_ptr<const Bitmap> bitmap, double scale);

  // The resource called `name` (with or without ".png"; ".jpg" names too; "@2x"/"@3x" in the
  // name pick that file): for a plain name the variant of the screen's scale is preferred, then
  // the larger ones, then the 1x file. Loaded images are cached. Null when nothing matches.
  static std::shared_ptr<Image> imageNamed(const std::string& name);
  // A PNG or JPEG file; an "@2x"/"@3x" file name sets the scale. Null when unreadable.
  static std::shared_ptr<Image> imageWithContentsOfFile(const std::string& path);
  // As above, scaled down to at most `maxPixelSide` pixels on its longer side, proportions kept,
  // without ever holding the full-size pixels (see decodeImageFitting): for a picture shown, or
  // kept, smaller than it may be. The scale is 1.
  static std::shared_ptr<Image> imageWithContentsOfFile(const std::string& path, int maxPixelSide);
  // PNG or JPEG bytes. Null when they do not decode.
  static std::shared_ptr<Image> imageWithData(std::span<const uint8_t> data, double scale = 1);
  static std::shared_ptr<Image> imageWithData(std::string_view data, double scale = 1);
  // An image of `size` points filled with `color`; null for an empty size.
  static std::shared_ptr<Image> imageWithColor(const Color& color, Size size = {1, 1},
                                               double scale = 1);

  // Size in points (pixels / scale).
  Size size() const;
  double scale() const { return scale_; }
  const Bitmap& bitmap() const { return *bitmap_; }
  const std::shared_ptr<const Bitmap>& sharedBitmap() const { return bitmap_; }

  EdgeInsets capInsets() const { return capInsets_; }
  ImageResizingMode resizingMode() const { return resizingMode_; }
  // True when drawing into a larger rectangle keeps the caps and stretches the middle.
  bool isResizable() const { return resizable_; }
  ImageRenderingMode renderingMode() const { return renderingMode_; }

  // The same pixels drawn with caps of `insets` points that do not stretch. Both modes stretch
  // the middle (the toolkit's tiling is drawn as a stretch).
  std::shared_ptr<Image> resizableImageWithCapInsets(
      const EdgeInsets& insets, ImageResizingMode mode = ImageResizingMode::Tile) const;
  // Caps of leftCapWidth on both sides and topCapHeight on top and bottom (the middle is one
  // point), as the older stretchable images.
  std::shared_ptr<Image> stretchableImageWithLeftCapWidth(long leftCapWidth,
                                                          long topCapHeight) const;
  std::shared_ptr<Image> imageWithRenderingMode(ImageRenderingMode mode) const;

  // JPEG bytes at `quality` 0-1 (see jpegQualityPercent in image_codecs.cpp for the mapping).
  // Encodes straight from the kept pixels; cheap to repeat. Empty on failure.
  std::vector<uint8_t> jpegData(double quality) const;
  std::vector<uint8_t> pngData() const;

  // This image drawn into `size` points at `scale` (0: the screen's scale), stretched. Null for
  // an empty or too large size.
  std::shared_ptr<Image> resizedTo(Size size, double scale = 0) const;
  // The pixels inside `pixelRect` (in pixels, clipped to the bitmap), same scale. Null when the
  // rectangle misses the bitmap.
  std::shared_ptr<Image> croppedTo(const Rect& pixelRect) const;

 private:
  std::shared_ptr<const Bitmap> bitmap_;
  double scale_ = 1;
  EdgeInsets capInsets_;
  bool resizable_ = false;
  ImageResizingMode resizingMode_ = ImageResizingMode::Tile;
  ImageRenderingMode renderingMode_ = ImageRenderingMode::Automatic;
};

}  // namespace ui
