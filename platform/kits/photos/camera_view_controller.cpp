#include "platform/kits/photos/camera_view_controller.h"

#include "platform/kits/media/camera.h"
#include "platform/kits/photos/photo_album.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_item.h"

namespace kits {

CameraViewController::CameraViewController(long maximumNumberOfShots)
    : maximum_(maximumNumberOfShots) {
  setTitle("拍照");
}

void CameraViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(ui::Color::blackColor());
  ui::Size size = root->bounds().size;
  // Below the status and navigation bars, above the shutter.
  preview_ = std::make_shared<ui::ImageView>(ui::Rect(0, 64, size.width, size.height - 164));
  preview_->setContentMode(ui::ContentMode::ScaleAspectFit);
  root->addSubview(preview_);
  shutter_ = std::make_shared<ui::Button>(ui::Rect(size.width / 2 - 33, size.height - 83, 66, 66));
  shutter_->setBackgroundColor(ui::Color::whiteColor());
  shutter_->layer().setCornerRadius(33);
  std::weak_ptr<CameraViewController> weak =
      std::static_pointer_cast<CameraViewController>(sharedController());
  shutter_->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto self = weak.lock()) self->takePicture();
      },
      ui::ControlEventTouchUpInside);
  root->addSubview(shutter_);

  auto item = navigationItem();
  auto cancelItem = std::make_shared<ui::BarButtonItem>("取消", ui::BarButtonItemStyle::Plain);
  cancelItem->setAction([weak](const std::shared_ptr<ui::BarButtonItem>&) {
    if (auto self = weak.lock()) self->cancel();
  });
  item->setLeftBarButtonItem(cancelItem);
  if (maximum_ != 1) {
    auto doneItem = std::make_shared<ui::BarButtonItem>("完成", ui::BarButtonItemStyle::Done);
    doneItem->setAction([weak](const std::shared_ptr<ui::BarButtonItem>&) {
      if (auto self = weak.lock()) self->finish();
    });
    item->setRightBarButtonItem(doneItem);
  }

  if (Camera::authorizationStatus() == CameraAuthorizationStatus::kNotDetermined) {
    Camera::requestAccess(nullptr);
  }
}

bool CameraViewController::takePicture() {
  if (!Camera::isAvailable() ||
      Camera::authorizationStatus() != CameraAuthorizationStatus::kAuthorized) {
    return false;
  }
  if (maximum_ > 0 && static_cast<long>(shots_.size()) >= maximum_) return false;
  auto shot = std::make_shared<CameraShot>(internal::takeCameraPicture());
  shots_.push_back(shot);
  if (preview_) preview_->setImage(shot->fullResolutionImage());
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
