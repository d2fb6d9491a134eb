/*
 * A navigation controller that shows a one-shot camera or a single-selection album grid according
 * to the source type. The screen is rebuilt when the view loads and whenever the type changes
 * after loading. Both screens' finish blocks pass the first image to picked, and their cancel
 * blocks call cancelled. Each of these offers the answer to the weakly held delegate and dismisses
 * the picker itself when there is no delegate or the delegate returns false.
 */
#include "platform/kits/photos/image_picker_controller.h"

#include <algorithm>

#include "platform/kits/media/camera.h"
#include "platform/ui/drawing/image.h"

namespace kits {

ImagePickerController::ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
  // Only the camera source is checked; both album types are always available.
  return type != ImagePickerSourceType::kCamera || Camera::isAvailable();
}

void ImagePickerController::setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate) {
  // The delegate is locked before being moved, so the navigation base gets the same object, or
  // null if it is already gone.
  std::shared_ptr<ui::NavigationControllerDelegate> navigation = delegate.lock();
  delegate_ = std::move(delegate);
  ui::NavigationController::setDelegate(navigation);
}

void ImagePickerController::setSourceType(ImagePickerSourceType type) {
  sourceType_ = type;
  if (isViewLoaded()) showSourceScreen();
}

void ImagePickerController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  showSourceScreen();
}

void ImagePickerController::showSourceScreen() {
  // Both screens are cleared, so the accessor for the type not shown returns null.
  grid_.reset();
  camera_.reset();
  // The screens hold the picker weakly: it owns them.
  std::weak_ptr<ImagePickerController> weak =
      std::static_pointer_cast<ImagePickerController>(sharedController());
  auto pick = [weak](std::shared_ptr<ui::Image> image) {
    if (auto self = weak.lock()) self->picked(std::move(image));
  };
  auto cancel = [weak] {
    if (auto self = weak.lock()) self->cancelled();
  };
  if (sourceType_ == ImagePickerSourceType::kCamera) {
    camera_ = std::make_shared<CameraViewController>(1);
    camera_->setFinishBlock([pick](std::vector<std::shared_ptr<CameraShot>> shots) {
      if (!shots.empty()) pick(shots.front()->fullResolutionImage());
    });
    camera_->setCancelBlock(cancel);
    setViewControllers({camera_});
  } else {
    // Single mode with a maximum of one, so at most one asset comes back.
    grid_ = std::make_shared<PhotoGridController>(false, 1);
    grid_->setFinishBlock([pick](std::vector<std::shared_ptr<PhotoAsset>> assets) {
      if (!assets.empty()) pick(assets.front()->fullResolutionImage());
    });
    grid_->setCancelBlock(cancel);
    setViewControllers({grid_});
  }
}

void ImagePickerController::picked(std::shared_ptr<ui::Image> image) {
  if (!image) return;  // an unreadable file: nothing to hand back
  ImagePickerMediaInfo info;
  info.originalImage = image;
  if (allowsEditing_) {
    ui::Size size = image->size();
    // The centred square is measured in points. A 1500×1000 image at scale 2 has a side of 1000
    // and a cropRect of (250, 0, 1000, 1000), and is cut in pixels at (500, 0, 2000, 2000).
    double side = std::min(size.width, size.height);
    info.cropRect = ui::Rect((size.width - side) / 2, (size.height - side) / 2, side, side);
    double scale = image->scale();
    info.editedImage =
        image->croppedTo(ui::Rect(info.cropRect.origin.x * scale, info.cropRect.origin.y * scale,
                                  side * scale, side * scale));
  }
  auto delegate = delegate_.lock();
  // With no delegate the call is skipped and the picker dismisses itself.
  if (!delegate || !delegate->didFinishPickingMediaWithInfo(*this, info)) {
    dismissViewControllerAnimated(true);
  }
}

void ImagePickerController::cancelled() {
  auto delegate = delegate_.lock();
  // A cancel follows the same rule: the picker dismisses itself unless a delegate returns true.
  if (!delegate || !delegate->imagePickerControllerDidCancel(*this)) {
    dismissViewControllerAnimated(true);
  }
}

}  // namespace kits
