/*
 * Thin wrappers over the image's own resize, crop and cap-inset calls. The stretch forms share
 * centreCaps, which leaves a single middle row or column free to stretch.
 */
#include "tvl_ios/ui/pictures/UIImage+TVLResize.h"

#include <cmath>

#include "platform/base/log_sink.h"

namespace {

// Caps that leave the centre pixel to stretch, per axis.
ui::EdgeInsets centreCaps(const ui::Image& image, bool vertical, bool horizontal) {
  const ui::Size size = image.size();
  ui::EdgeInsets caps;
  if (vertical) {
    // For a 21 x 11 image: top 5, bottom 5, left 10, right 10.
    caps.top = std::floor(size.height / 2);
    caps.bottom = size.height - caps.top - 1;
  }
  if (horizontal) {
    caps.left = std::floor(size.width / 2);
    caps.right = size.width - caps.left - 1;
  }
  return caps;
}

}  // namespace

std::shared_ptr<ui::Image> imageByScaleToSize(const ui::Image& image, ui::Size size) {
  return image.resizedTo(size, 1);
}

std::shared_ptr<ui::Image> imageByScaleWithScale(const ui::Image& image, double scale) {
  // Written as !(scale > 0) so that NaN is refused too.
  if (!(scale > 0)) {
    base::logLine(base::LogLevel::kError, "图像压缩参数错误: 图像压缩比例不能小于等于0");
    return nullptr;
  }
  const ui::Size size = image.size();
  return imageByScaleToSize(image, {size.width * scale, size.height * scale});
}

std::shared_ptr<ui::Image> imageByCroppdAtRect(const ui::Image& image, const ui::Rect& rect) {
  return image.croppedTo(rect);
}

std::shared_ptr<ui::Image> resizableImage(const ui::Image& image) {
  return image.resizableImageWithCapInsets(centreCaps(image, true, true));
}

std::shared_ptr<ui::Image> verticallyResizableImage(const ui::Image& image) {
  return image.resizableImageWithCapInsets(centreCaps(image, true, false));
}

std::shared_ptr<ui::Image> horizontallyResizableImage(const ui::Image& image) {
  return image.resizableImageWithCapInsets(centreCaps(image, false, true));
}
