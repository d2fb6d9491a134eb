/*
 * createWithImageUrl calls build only after the view is owned by its shared_ptr, because build
 * takes sharedView() for the tap target and for the loader callback's weak reference.
 */
#include "tvl_ios/ui/pictures/TVLLookBigPictureView.h"

#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"

std::shared_ptr<TVLLookBigPictureView> TVLLookBigPictureView::createWithImageUrl(
    const std::string& imageUrl, std::shared_ptr<ui::Image> thumbnail) {
  std::shared_ptr<TVLLookBigPictureView> view(
      new TVLLookBigPictureView(imageUrl, std::move(thumbnail)));
  view->build();
  return view;
}

TVLLookBigPictureView::TVLLookBigPictureView(std::string imageUrl,
                                             std::shared_ptr<ui::Image> thumbnail)
    : imageUrl_(std::move(imageUrl)), thumbnail_(std::move(thumbnail)) {}

void TVLLookBigPictureView::build() {
  ui::Size s = ui::Screen::mainScreen().bounds().size;
  setFrame(ui::Rect(0, 0, s.width, s.height));
  setBackgroundColor(ui::Color::blackColor());
  auto self = std::static_pointer_cast<TVLLookBigPictureView>(sharedView());
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(self, &TVLLookBigPictureView::hiddenSelf);
  addGestureRecognizer(tap);

  // The middle third: on a 375 x 667 screen, about 125 x 222 at (125, 222).
  imageView_ = std::make_shared<ui::ImageView>(
      ui::Rect(0.333 * s.width, 0.333 * s.height, 0.333 * s.width, 0.333 * s.height));
  imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
  imageView_->setImage(thumbnail_);
  addSubview(imageView_);

  indicatorView_ =
      std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::White);
  indicatorView_->setCenter(ui::Point{s.width / 2, s.height / 2});
  addSubview(indicatorView_);
  indicatorView_->startAnimating();

  // A prefix test, which also admits "https"; other addresses keep the thumbnail and a spinning
  // indicator.
  if (imageUrl_.rfind("http", 0) != 0) return;
  std::weak_ptr<TVLLookBigPictureView> weak = self;
  // The callback ignores its arguments: on any completion it stops the indicator and grows the
  // image view to the full screen. The weak reference lets a closed overlay be freed while
  // loading.
  kits::setImageWithURL(imageView_, imageUrl_, thumbnail_, [weak, s](auto&&...) {
    auto view = weak.lock();
    if (!view) return;
    view->indicatorView_->stopAnimating();
    auto image = view->imageView_;
    ui::View::animateWithDuration(
        kZoomDuration, [image, s] { image->setFrame(ui::Rect(0, 0, s.width, s.height)); });
  });
}

void TVLLookBigPictureView::hiddenSelf() {
  // Keeps the view alive through removal, so hiddenBlock_ runs on a live object.
  auto keep = sharedView();
  removeFromSuperview();
  if (hiddenBlock_) hiddenBlock_();
}
