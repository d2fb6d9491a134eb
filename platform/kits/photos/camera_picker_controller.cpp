/*
 * Wraps a CameraViewController with the same maximum, built in viewDidLoad, as the only screen.
 * Its finish and cancel blocks dismiss this controller first and then call the stored completion
 * or cancel block, if one is set.
 */
#include "platform/kits/photos/camera_picker_controller.h"

namespace kits {

CameraPickerController::CameraPickerController(long maximumNumberOfShots)
    : maximum_(maximumNumberOfShots) {}

void CameraPickerController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  camera_ = std::make_shared<CameraViewController>(maximum_);
  // The camera's blocks hold this controller weakly; the controller owns the camera screen, so a
  // strong capture would keep both alive.
  std::weak_ptr<CameraPickerController> weak =
      std::static_pointer_cast<CameraPickerController>(sharedController());
  camera_->setFinishBlock([weak](std::vector<std::shared_ptr<CameraShot>> shots) {
    auto self = weak.lock();
    if (!self) return;
    self->dismissViewControllerAnimated(true);
    // Each shot pointer becomes a PickedPhoto pointer, in the order taken.
    if (self->completion_) self->completion_({shots.begin(), shots.end()});
  });
  camera_->setCancelBlock([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->dismissViewControllerAnimated(true);
    if (self->cancel_) self->cancel_();
  });
  setViewControllers({camera_});
}

}  // namespace kits
