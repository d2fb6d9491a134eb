// The camera screen: a preview of the last shot, a shutter button, and "完成" and "取消"
// items. Each press of the shutter takes the camera's next picture (photo_album.h) up to the
// maximum; with a maximum of one the first shot finishes at once. When the camera's permission
// is still undetermined the screen asks for it as it loads; without a camera or without
// permission the shutter takes nothing. The preview fills the screen below the navigation bar
// (opaque or translucent) and above the shutter, which keeps to the bottom of the screen. The
// blocks say what happened; the picker that shows the screen dismisses. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/photos/picked_photo.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"

namespace kits {

class CameraViewController : public ui::ViewController {
 public:
  using FinishBlock = std::function<void(std::vector<std::shared_ptr<CameraShot>> shots)>;

  // 0 or less means no limit.
  explicit CameraViewController(long maximumNumberOfShots);

  void setFinishBlock(FinishBlock block) { finish_ = std::move(block); }
  void setCancelBlock(std::function<void()> block) { cancel_ = std::move(block); }

  long maximumNumberOfShots() const { return maximum_; }
  const std::vector<std::shared_ptr<CameraShot>>& shots() const { return shots_; }

  // What the shutter does; false when nothing was taken.
  bool takePicture();
  void finish();
  void cancel();

  const std::shared_ptr<ui::Button>& shutterButton() const { return shutter_; }
  const std::shared_ptr<ui::ImageView>& previewView() const { return preview_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  void layoutCameraViews();

  long maximum_;
  FinishBlock finish_;
  std::function<void()> cancel_;
  std::vector<std::shared_ptr<CameraShot>> shots_;
  std::shared_ptr<ui::Button> shutter_;
  std::shared_ptr<ui::ImageView> preview_;
};

}  // namespace kits
