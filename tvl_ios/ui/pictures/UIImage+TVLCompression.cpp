#include "tvl_ios/ui/pictures/UIImage+TVLCompression.h"

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/ui/drawing/image_context.h"

namespace {

bool fits(const std::vector<uint8_t>& data, std::size_t limit) {
  return !data.empty() && data.size() <= limit;
}

// `decoded` redrawn at `factor` of `full` (the original image's size in points).
std::shared_ptr<ui::Image> redrawn(const ui::Image& decoded, ui::Size full, double factor) {
  return equalScaleCompressImage(decoded, {full.width * factor, full.height * factor});
}

}  // namespace

std::vector<uint8_t> compressTolimitByte(const ui::Image& image, std::size_t limit) {
  std::vector<uint8_t> data = image.jpegData(1.0);
  if (fits(data, limit)) {
    base::logLine(base::LogLevel::kInfo,
                  base::format("imgData.length4:%ld", static_cast<long>(data.size())));
    return data;
  }
  for (int i = 1; i <= 5; ++i) {
    data = image.jpegData((5 - i) * 0.2);
    if (fits(data, limit)) return data;
  }

  // Even the lowest quality is too big: shrink the picture that quality gave.
  std::shared_ptr<ui::Image> decoded = ui::Image::imageWithData(data);
  if (!decoded) return {};
  const ui::Size full = image.size();
  std::shared_ptr<ui::Image> smaller;
  for (double factor : {0.9, 0.8, 0.7, 0.6, 0.5}) {
    smaller = redrawn(*decoded, full, factor);
    if (!smaller) return {};
    data = smaller->jpegData(1.0);
    if (fits(data, limit)) return data;
  }

  // Every caller relies on the limit, so go on rather than answer data over it: lower
  // qualities at half size, then smaller pictures at the lowest quality.
  for (double quality : {0.8, 0.6, 0.4, 0.2, 0.0}) {
    data = smaller->jpegData(quality);
    if (fits(data, limit)) return data;
  }
  auto fitsAtLowestQuality = [&](double factor) {
    smaller = redrawn(*decoded, full, factor);
    if (!smaller) return false;
    data = smaller->jpegData(0.0);
    return fits(data, limit);
  };
  for (double factor : {0.4, 0.3, 0.2}) {
    if (fitsAtLowestQuality(factor)) return data;
  }
  for (double factor = 0.1;; factor /= 2) {
    if (fitsAtLowestQuality(factor)) return data;
    // Down to one pixel (or nothing) and still too big: the limit is below any JPEG.
    if (!smaller || (smaller->bitmap().width() <= 1 && smaller->bitmap().height() <= 1)) {
      return {};
    }
  }
}

std::shared_ptr<ui::Image> equalScaleCompressImage(const ui::Image& image, ui::Size size) {
  const ui::Size big = image.size();
  const double scale = getCompressScaleWithBigSize(big, size);
  const ui::Size target{big.width * scale, big.height * scale};
  ui::ImageContext context(target, false, 1);
  context.context().drawImage(image, ui::Rect({}, target));
  return context.makeImage();
}

double getCompressScaleWithBigSize(ui::Size bigSize, ui::Size smallSize) {
  if (bigSize.width <= 0 || bigSize.height <= 0 || smallSize.width <= 0 || smallSize.height <= 0) {
    return 0;
  }
  if (bigSize.height / bigSize.width >= smallSize.height / smallSize.width) {
    return smallSize.width / bigSize.width;
  }
  return smallSize.height / bigSize.height;
}

ui::Rect getCutRectWithBigSize(ui::Size bigSize, ui::Size cutSize) {
  return ui::Rect((bigSize.width - cutSize.width) / 2, (bigSize.height - cutSize.height) / 2,
                  cutSize.width, cutSize.height);
}

std::shared_ptr<ui::Image> getCutImageSize(ui::Size size, const ui::Image& image) {
  std::shared_ptr<ui::Image> filled = equalScaleCompressImage(image, size);
  if (!filled) return nullptr;
  // The filled image has scale 1, so its points are pixels.
  return filled->croppedTo(getCutRectWithBigSize(filled->size(), size));
}
