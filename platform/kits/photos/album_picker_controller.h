// The photo-picker package's album picker: several photos of the camera roll, up to a maximum,
// chosen on the album grid (multiple mode). "完成" hands the picked assets to the completion,
// in the order picked; both "完成" and "取消" dismiss the picker, which was presented modally.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/photos/photo_grid_controller.h"
#include "platform/ui/controllers/navigation_controller.h"

namespace kits {

class AlbumPickerController : public ui::NavigationController {
 public:
  using Completion = std::function<void(std::vector<std::shared_ptr<PickedPhoto>> photos)>;

  // 0 or less means no limit.
  explicit AlbumPickerController(long maximumNumberOfSelection);

  long maximumNumberOfSelection() const { return maximum_; }
  void setCompletion(Completion completion) { completion_ = std::move(completion); }
  void setCancelBlock(std::function<void()> block) { cancel_ = std::move(block); }

  // The grid, made when the view loads.
  const std::shared_ptr<PhotoGridController>& gridController() const { return grid_; }

  void viewDidLoad() override;

 private:
  long maximum_;
  Completion completion_;
  std::function<void()> cancel_;
  std::shared_ptr<PhotoGridController> grid_;
};

}  // namespace kits
