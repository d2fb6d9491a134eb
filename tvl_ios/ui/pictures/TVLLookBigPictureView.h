// A full-screen black overlay for one picture: the thumbnail at once in the middle third, and,
// for an "http" address, the full picture loaded through the image loader, after which the
// picture fills the screen in 0.3 seconds (the thumbnail stays on failure). A tap removes the
// overlay and runs hiddenBlock. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/activity_indicator_view.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/views/view.h"

class TVLLookBigPictureView : public ui::View {
 public:
  static constexpr double kZoomDuration = 0.3;

  static std::shared_ptr<TVLLookBigPictureView> createWithImageUrl(
      const std::string& imageUrl, std::shared_ptr<ui::Image> thumbnail);

  const std::string& imageUrl() const { return imageUrl_; }
  const std::shared_ptr<ui::Image>& thumbnail() const { return thumbnail_; }
  const std::shared_ptr<ui::ActivityIndicatorView>& indicatorView() const { return indicatorView_; }
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }
  void setHiddenBlock(std::function<void()> block) { hiddenBlock_ = std::move(block); }

  void hiddenSelf();

 private:
  TVLLookBigPictureView(std::string imageUrl, std::shared_ptr<ui::Image> thumbnail);
  void build();

  std::string imageUrl_;
  std::shared_ptr<ui::Image> thumbnail_;
  std::shared_ptr<ui::ActivityIndicatorView> indicatorView_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::function<void()> hiddenBlock_;
};
