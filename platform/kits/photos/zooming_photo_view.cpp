/*
 * Builds a photo page as a scroll view that zooms one aspect-fit image view. create wires up the
 * zoom delegate, which gives the scroll view that image view as its zoom target. It also adds two
 * tap recognizers that call toggleZoom and dismiss through a weak reference. setPhoto picks the
 * image, a URL load or the thumbnail, and layoutSubviews keeps the image view page-sized while
 * unzoomed.
 */
#include "platform/kits/photos/zooming_photo_view.h"

#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

namespace kits {

class ZoomingPhotoView::ZoomDelegate : public ui::ScrollViewDelegate {
 public:
  explicit ZoomDelegate(std::weak_ptr<ui::ImageView> imageView)
      : imageView_(std::move(imageView)) {}
  std::shared_ptr<ui::View> viewForZoomingInScrollView(
      const std::shared_ptr<ui::ScrollView>&) override {
    return imageView_.lock();
  }

 private:
  // Weak, since the page itself keeps the image view alive.
  std::weak_ptr<ui::ImageView> imageView_;
};

ZoomingPhotoView::ZoomingPhotoView(const ui::Rect& frame) : ui::ScrollView(frame) {}

std::shared_ptr<ZoomingPhotoView> ZoomingPhotoView::create(const ui::Rect& frame) {
  // The constructor is private, so make_shared cannot reach it; the shared_ptr is needed for the
  // weak captures below.
  std::shared_ptr<ZoomingPhotoView> view(new ZoomingPhotoView(frame));
  view->setBackgroundColor(ui::Color::blackColor());
  view->setShowsHorizontalScrollIndicator(false);
  view->setShowsVerticalScrollIndicator(false);
  view->imageView_ = std::make_shared<ui::ImageView>(view->bounds());
  view->imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  view->addSubview(view->imageView_);
  view->zoomDelegate_ = std::make_shared<ZoomDelegate>(view->imageView_);
  view->setDelegate(view->zoomDelegate_);
  view->setMinimumZoomScale(1);
  view->setMaximumZoomScale(kMaximumZoomScale);
  view->setContentSize(view->bounds().size);

  std::weak_ptr<ZoomingPhotoView> weak = view;
  auto doubleTap = std::make_shared<ui::TapGestureRecognizer>();
  doubleTap->setNumberOfTapsRequired(2);
  doubleTap->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>&) {
    if (auto self = weak.lock()) self->toggleZoom();
  });
  auto singleTap = std::make_shared<ui::TapGestureRecognizer>();
  // The single tap waits for the double tap to fail, so a double tap zooms without also
  // dismissing.
  singleTap->requireGestureRecognizerToFail(doubleTap);
  singleTap->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>&) {
    if (auto self = weak.lock()) self->dismiss();
  });
  view->addGestureRecognizer(doubleTap);
  view->addGestureRecognizer(singleTap);
  return view;
}

void ZoomingPhotoView::setPhoto(BrowserPhoto photo) {
  photo_ = std::move(photo);
  setZoomScale(1);
  // Stops any load for the previous photo, so a late result cannot replace the new one.
  cancelCurrentImageLoad(*imageView_);
  if (photo_.image) {
    imageView_->setImage(photo_.image);
  } else if (photo_.url.starts_with("http://") || photo_.url.starts_with("https://")) {
    setImageWithURL(imageView_, photo_.url, photo_.thumbnail);
  } else {
    imageView_->setImage(photo_.thumbnail);
  }
}

void ZoomingPhotoView::dismiss() {
  if (dismiss_) dismiss_();
}

void ZoomingPhotoView::toggleZoom() {
  setZoomScale(zoomScale() > 1 ? 1 : kDoubleTapZoomScale, true);
}

void ZoomingPhotoView::layoutSubviews() {
  ui::ScrollView::layoutSubviews();
  // While zoomed, frame and content size follow the zoom, so they are reset only at scale 1.
  if (zoomScale() == 1) {
    imageView_->setFrame(ui::Rect({0, 0}, bounds().size));
    setContentSize(bounds().size);
  }
}

}  // namespace kits
