// The system's image picker: one photo from the album or from the camera, optionally cropped.
// It is a navigation controller whose screen is the album grid (single mode) or the camera
// screen (one shot), by source type. When the user picks, the delegate gets the original image
// and, with editing allowed, the edited one (the centred square the crop box shows by default).
// The caller presents the picker and dismisses it from the delegate; a delegate that does not
// take an answer (returns false) leaves the picker to dismiss itself. Main thread only.
#pragma once

#include <memory>

#include "platform/kits/photos/camera_view_controller.h"
#include "platform/kits/photos/photo_grid_controller.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace kits {

enum class ImagePickerSourceType { kPhotoLibrary, kCamera, kSavedPhotosAlbum };

struct ImagePickerMediaInfo {
  std::shared_ptr<ui::Image> originalImage;
  std::shared_ptr<ui::Image> editedImage;  // only with editing allowed
  ui::Rect cropRect;                       // in the original's points, with editing allowed
};

class ImagePickerController;

// The picker's delegate is also its navigation delegate. Both operations are optional: each
// returns true when the delegate takes the answer (and so dismisses the picker itself).
class ImagePickerControllerDelegate : public ui::NavigationControllerDelegate {
 public:
  virtual bool didFinishPickingMediaWithInfo(ImagePickerController& picker,
                                             const ImagePickerMediaInfo& info) {
    return false;
  }
  virtual bool imagePickerControllerDidCancel(ImagePickerController& picker) { return false; }
};

class ImagePickerController : public ui::NavigationController {
 public:
  ImagePickerController();

  // The camera needs one (Camera::isAvailable); the album is always there.
  static bool isSourceTypeAvailable(ImagePickerSourceType type);

  ImagePickerSourceType sourceType() const { return sourceType_; }
  // Replaces the screen by the one of `type`.
  void setSourceType(ImagePickerSourceType type);
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }

  // Held weakly; also the navigation delegate.
  std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<ImagePickerControllerDelegate> delegate);

  // The screen shown for the source type, made when the view loads; the other is null.
  const std::shared_ptr<PhotoGridController>& gridController() const { return grid_; }
  const std::shared_ptr<CameraViewController>& cameraController() const { return camera_; }

  void viewDidLoad() override;

 private:
  // Puts the screen of the source type on the stack.
  void showSourceScreen();
  void picked(std::shared_ptr<ui::Image> image);
  void cancelled();

  ImagePickerSourceType sourceType_ = ImagePickerSourceType::kPhotoLibrary;
  bool allowsEditing_ = false;
  std::weak_ptr<ImagePickerControllerDelegate> delegate_;
  std::shared_ptr<PhotoGridController> grid_;
  std::shared_ptr<CameraViewController> camera_;
};

}  // namespace kits
