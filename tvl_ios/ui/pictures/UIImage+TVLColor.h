// Plain-colour images (chat backgrounds and the like). Thread-safe.
#pragma once

#include <memory>

#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/views/geometry.h"

// A 1 x 1 image of scale 1 filled with `color`.
std::shared_ptr<ui::Image> createImageWithColor(const ui::Color& color);

// An image of `size` (scale 1) filled with `color` drawn at opacity `alpha`. Null for an empty
// size. With the default alpha this is also the two-argument form of the older category.
std::shared_ptr<ui::Image> imageWithColor(const ui::Color& color, ui::Size size,
                                          double alpha = 1.0);
