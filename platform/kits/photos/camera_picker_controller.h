// The photo-picker package's camera: up to a maximum of shots on the camera screen. "完成"
// hands the shots to the completion; both "完成" and "取消" dismiss the picker, which was
// presented modally. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/photos/camera_view_controller.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace kits {

class CameraPickerController : public ui::NavigationController {
 public:
  using Completion = std::function<void(std::vector<std::shared_ptr<PickedPhoto>> photos)>;

  // 0 or less means no limit.
  explicit CameraPickerController(long maximumNumberOfShots);

  long maximumNumberOfShots() const { return maximum_; }
  void setCompletion(Completion completion) { completion_ = std::move(completion); }
  void setCancelBlock(std::function<void()> block) { cancel_ = std::move(block); }

  // The camera screen, made when the view loads.
  const std::shared_ptr<CameraViewController>& cameraController() const { return camera_; }

  void viewDidLoad() override;

 private:
  long maximum_;
  Completion completion_;
  std::function<void()> cancel_;
  std::shared_ptr<CameraViewController> camera_;
};

}  // namespace kits
