/*
 * Builds a black view with an aspect-fit preview image and a round white shutter, placed by
 * layoutCameraViews whenever the view loads, is about to appear or lays out its subviews. A
 * shutter press calls takePicture, which appends a shot, shows it in the preview and finishes by
 * itself when the maximum is one. "取消" calls cancel and "完成" calls finish, and both only forward
 * to the blocks.
 */
#include "platform/kits/photos/camera_view_controller.h"

#include <algorithm>

#include "platform/kits/media/camera.h"
#include "platform/kits/photos/photo_album.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_item.h"

namespace kits {
namespace {

constexpr double kShutterSide = 66;
constexpr double kShutterBottom = 17;  // from the shutter's bottom edge to the screen's
// The height kept free under the preview for the shutter.
constexpr double kBelowPreview = 100;  // the shutter's band

}  // namespace

CameraViewController::CameraViewController(long maximumNumberOfShots)
    : maximum_(maximumNumberOfShots) {
  setTitle("拍照");
}

void CameraViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(ui::Color::blackColor());
  preview_ = std::make_shared<ui::ImageView>();
  preview_->setContentMode(ui::ContentMode::ScaleAspectFit);
  root->addSubview(preview_);
  shutter_ = std::make_shared<ui::Button>();
  shutter_->setBackgroundColor(ui::Color::whiteColor());
  // A radius of half the side turns the square button into a circle.
  shutter_->layer().setCornerRadius(kShutterSide / 2);
  // The control actions are stored on views this controller owns, so they capture it weakly.
  std::weak_ptr<CameraViewController> weak =
      std::static_pointer_cast<CameraViewController>(sharedController());
  shutter_->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto self = weak.lock()) self->takePicture();
      },
      ui::ControlEventTouchUpInside);
  root->addSubview(shutter_);
  layoutCameraViews();

  auto item = navigationItem();
  auto cancelItem = std::make_shared<ui::BarButtonItem>("取消", ui::BarButtonItemStyle::Plain);
  cancelItem->setAction([weak](const std::shared_ptr<ui::BarButtonItem>&) {
    if (auto self = weak.lock()) self->cancel();
  });
  item->setLeftBarButtonItem(cancelItem);
  // With a maximum of one the first shot finishes, so there is no "完成" item.
  if (maximum_ != 1) {
    auto doneItem = std::make_shared<ui::BarButtonItem>("完成", ui::BarButtonItemStyle::Done);
    doneItem->setAction([weak](const std::shared_ptr<ui::BarButtonItem>&) {
      if (auto self = weak.lock()) self->finish();
    });
    item->setRightBarButtonItem(doneItem);
  }

  // Access is requested only while undetermined, and with no callback. If it is granted later, the
  // next shutter press takes a picture.
  if (Camera::authorizationStatus() == CameraAuthorizationStatus::kNotDetermined) {
    Camera::requestAccess(nullptr);
  }
}

void CameraViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  layoutCameraViews();
}

void CameraViewController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  layoutCameraViews();
}

// The view is the whole screen under a translucent bar and only the part below an opaque one:
// the preview starts where the bar ends and the shutter keeps to the bottom either way.
void CameraViewController::layoutCameraViews() {
  auto root = viewIfLoaded();
  if (!root || !preview_ || !shutter_) return;
  ui::Size size = root->bounds().size;
  double top = 0;
  if (auto navigation = navigationController()) {
    auto bar = navigation->navigationBar();
    // The bar counts only when it is visible and in the same view tree. Its bottom, converted into
    // this view, is clamped to the view's height. With a 64-point bar over a 667-point view, top
    // is 64, the preview is 667 − 64 − 100 = 503 tall, and the shutter's y is 667 − 17 − 66 = 584.
    if (!bar->isHidden() && bar->rootView() == root->rootView()) {
      top = std::clamp(bar->convertRectToView(bar->bounds(), root.get()).maxY(), 0.0, size.height);
    }
  }
  preview_->setFrame(
      ui::Rect(0, top, size.width, std::max(0.0, size.height - top - kBelowPreview)));
  shutter_->setFrame(ui::Rect(size.width / 2 - kShutterSide / 2,
                              size.height - kShutterBottom - kShutterSide, kShutterSide,
                              kShutterSide));
}

bool CameraViewController::takePicture() {
  if (!Camera::isAvailable() ||
      Camera::authorizationStatus() != CameraAuthorizationStatus::kAuthorized) {
    return false;
  }
  // A limit of 0 or less never stops the shutter. With a maximum of 3 and 3 shots taken, the press
  // takes nothing.
  if (maximum_ > 0 && static_cast<long>(shots_.size()) >= maximum_) return false;
  auto shot = std::make_shared<CameraShot>(internal::takeCameraPicture());
  shots_.push_back(shot);
  if (preview_) preview_->setImage(shot->fullResolutionImage());
  // A single-shot camera finishes at once, and finish hands the block a copy of the shots vector.
  if (maximum_ == 1) finish();
  return true;
}

void CameraViewController::finish() {
  if (finish_) finish_(shots_);
}

void CameraViewController::cancel() {
  if (cancel_) cancel_();
}

}  // namespace kits
