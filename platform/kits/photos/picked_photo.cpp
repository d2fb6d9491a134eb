/*
 * Builds thumbnails two ways: the base class decodes the full image and shrinks it to
 * kThumbnailSide points, while PhotoAsset asks the decoder for only the pixels the screen needs.
 * PhotoAsset's full image is capped at kMaxPixelSide pixels, and each path returns null when
 * nothing can be read.
 */
#include "platform/kits/photos/picked_photo.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"

namespace kits {

std::shared_ptr<ui::Image> PickedPhoto::aspectRatioThumbnail() const {
  return aspectRatioThumbnail(ui::Screen::mainScreen().scale());
}

std::shared_ptr<ui::Image> PickedPhoto::aspectRatioThumbnail(double screenScale) const {
  auto image = fullResolutionImage();
  if (!image) return nullptr;
  ui::Size size = image->size();
  double longer = std::max(size.width, size.height);
  if (longer <= kThumbnailSide) return image;
  double factor = kThumbnailSide / longer;
  // Example: 3000 × 2000 gives factor 0.05 and 150 × 100; max(1.0, …) keeps a very thin picture at
  // least one point wide.
  ui::Size thumb{std::max(1.0, size.width * factor), std::max(1.0, size.height * factor)};
  return image->resizedTo(thumb, screenScale);
}

std::shared_ptr<ui::Image> PhotoAsset::fullResolutionImage() const {
  return ui::Image::imageWithContentsOfFile(path_, kMaxPixelSide);
}

std::shared_ptr<ui::Image> PhotoAsset::aspectRatioThumbnail(double screenScale) const {
  // At screen scale 2 this decodes at most 300 pixels on the longer side.
  int maxPixels = static_cast<int>(std::ceil(kThumbnailSide * std::max(1.0, screenScale)));
  auto decoded = ui::Image::imageWithContentsOfFile(path_, maxPixels);
  if (!decoded) return nullptr;
  // Its pixels shown on at most kThumbnailSide points, never enlarged past one point a pixel.
  const ui::Bitmap& bitmap = decoded->bitmap();
  double longer = std::max(bitmap.width(), bitmap.height());
  // The image scale maps the pixels onto 150 points: 300 pixels get scale 2, while a 100-pixel
  // picture keeps scale 1 and shows at 100 points.
  return std::make_shared<ui::Image>(decoded->sharedBitmap(),
                                     std::max(1.0, longer / kThumbnailSide));
}

}  // namespace kits
