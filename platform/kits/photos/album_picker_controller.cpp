/*
 * Wraps a multiple-mode PhotoGridController, built in viewDidLoad, as the navigation stack's only
 * screen. The grid's finish and cancel blocks dismiss this controller first and then call the
 * stored completion or cancel block, if one is set.
 */
#include "platform/kits/photos/album_picker_controller.h"

namespace kits {

AlbumPickerController::AlbumPickerController(long maximumNumberOfSelection)
    : maximum_(maximumNumberOfSelection) {}

void AlbumPickerController::viewDidLoad() {
  ui::NavigationController::viewDidLoad();
  grid_ = std::make_shared<PhotoGridController>(true, maximum_);
  // The grid's blocks hold this controller weakly; the controller owns the grid, so a strong
  // capture would keep both alive.
  std::weak_ptr<AlbumPickerController> weak =
      std::static_pointer_cast<AlbumPickerController>(sharedController());
  grid_->setFinishBlock([weak](std::vector<std::shared_ptr<PhotoAsset>> assets) {
    auto self = weak.lock();
    if (!self) return;
    self->dismissViewControllerAnimated(true);
    // Each asset pointer becomes a PickedPhoto pointer, in the grid's order.
    if (self->completion_) self->completion_({assets.begin(), assets.end()});
  });
  grid_->setCancelBlock([weak] {
    auto self = weak.lock();
    if (!self) return;
    self->dismissViewControllerAnimated(true);
    if (self->cancel_) self->cancel_();
  });
  setViewControllers({grid_});
}

}  // namespace kits
