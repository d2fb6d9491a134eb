// One photo of the photo browser, zoomable: a scroll view whose content is an image view that
// shows the photo whole (aspect fit) at zoom 1, up to kMaximumZoomScale. A double tap zooms in
// to kDoubleTapZoomScale and back; a single tap (once it cannot become a double tap) is the
// photo view's dismissal, reported to its dismiss block.
//
// A photo is an image, a thumbnail and an address: the image is shown when there is one, else
// the thumbnail while the address (http or https only) loads through the image loader.
// Create with create(); main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/scroll_view.h"

namespace kits {

struct BrowserPhoto {
  std::string url;
  std::shared_ptr<ui::Image> image;
  std::shared_ptr<ui::Image> thumbnail;
};

class ZoomingPhotoView : public ui::ScrollView {
 public:
  static constexpr double kMaximumZoomScale = 3;
  static constexpr double kDoubleTapZoomScale = 2;

  static std::shared_ptr<ZoomingPhotoView> create(const ui::Rect& frame);

  const BrowserPhoto& photo() const { return photo_; }
  void setPhoto(BrowserPhoto photo);
  const std::shared_ptr<ui::ImageView>& imageView() const { return imageView_; }

  void setDismissBlock(std::function<void()> block) { dismiss_ = std::move(block); }
  // What the two taps do.
  void dismiss();
  void toggleZoom();

  void layoutSubviews() override;

 private:
  class ZoomDelegate;

  explicit ZoomingPhotoView(const ui::Rect& frame);

  BrowserPhoto photo_;
  std::shared_ptr<ui::ImageView> imageView_;
  std::shared_ptr<ZoomDelegate> zoomDelegate_;
  std::function<void()> dismiss_;
};

}  // namespace kits
