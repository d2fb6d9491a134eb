// Loading a URL into an image view or a button state through the ImageLoader. The placeholder
// (which may be null) is shown at once; the loaded image replaces it on the main loop (inside
// the call when memory holds it), and then the completion runs. On failure the placeholder
// stays and the completion gets the error.
//
// A view (or a button state) shows at most one load: a new call, or cancelCurrentImageLoad,
// cancels the one before, whose image then never appears and whose completion never runs.
// The loads hold their views weakly. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/kits/image_loader/image_loader.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"

namespace kits {

void setImageWithURL(const std::shared_ptr<ui::ImageView>& imageView, const std::string& url,
                     std::shared_ptr<ui::Image> placeholder = nullptr,
                     ImageLoader::Completion completion = nullptr);
void setImageWithURL(const std::shared_ptr<ui::Button>& button, const std::string& url,
                     ui::ControlState state, std::shared_ptr<ui::Image> placeholder = nullptr,
                     ImageLoader::Completion completion = nullptr);

void cancelCurrentImageLoad(const ui::ImageView& imageView);
void cancelCurrentImageLoad(const ui::Button& button, ui::ControlState state);

}  // namespace kits
