// Scaling, cropping and stretching images. The older categories that repeat these operations
// under the same names (create-image and resize) are these functions. Thread-safe.
#pragma once

#include <memory>

#include "platform/ui/drawing/image.h"
#include "platform/ui/views/geometry.h"

// `image` drawn into exactly `size` (scale 1, aspect not kept). Null for an empty size.
std::shared_ptr<ui::Image> imageByScaleToSize(const ui::Image& image, ui::Size size);

// imageByScaleToSize with the image's size times `scale`. A scale of 0 or less is a caller
// error ("图像压缩参数错误": "图像压缩比例不能小于等于0"): logged, and null.
std::shared_ptr<ui::Image> imageByScaleWithScale(const ui::Image& image, double scale);

// The pixels inside `rect` (in pixels), same scale. Null when the rectangle misses the image.
std::shared_ptr<ui::Image> imageByCroppdAtRect(const ui::Image& image, const ui::Rect& rect);

// Stretchable around the centre pixel: caps of floor(half) on the top and left and the rest
// minus one on the bottom and right.
std::shared_ptr<ui::Image> resizableImage(const ui::Image& image);
// The same, vertically only (no left and right caps).
std::shared_ptr<ui::Image> verticallyResizableImage(const ui::Image& image);
// The same, horizontally only (no top and bottom caps).
std::shared_ptr<ui::Image> horizontallyResizableImage(const ui::Image& image);
