// The single-photo browser: an image view's picture zooms from its place to the full screen
// over a black backdrop on the key window, becomes the photo package's zoomable photo view (the
// full picture from `originUrl` when one is given), and zooms back into place when that view is
// dismissed. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controls/image_view.h"

inline constexpr double kSignlePhotoZoomDuration = 0.25;

void showHeadPortrait(const std::shared_ptr<ui::ImageView>& imageView);
void showHeadPortrait(const std::shared_ptr<ui::ImageView>& imageView,
                      const std::optional<std::string>& originUrl);
