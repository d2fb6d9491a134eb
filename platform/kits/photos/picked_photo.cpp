#include "platform/kits/photos/picked_photo.h"

#include <algorithm>

#include "platform/ui/drawing/image.h"

namespace kits {

std::shared_ptr<ui::Image> PickedPhoto::aspectRatioThumbnail() const {
  auto image = fullResolutionImage();
  if (!image) return nullptr;
  ui::Size size = image->size();
  double longer = std::max(size.width, size.height);
  if (longer <= kThumbnailSide) return image;
  double factor = kThumbnailSide / longer;
  ui::Size thumb{std::max(1.0, size.width * factor), std::max(1.0, size.height * factor)};
  return image->resizedTo(thumb);
}

std::shared_ptr<ui::Image> PhotoAsset::fullResolutionImage() const {
  return ui::Image::imageWithContentsOfFile(path_);
}

}  // namespace kits
