// The album as a grid of thumbnails, four to a row, on which the pickers pick. In single mode a
// tap on a photo picks it at once. In multiple mode taps select and deselect photos, in the order
// tapped, up to the maximum (a tap past it is refused and the limit notice shows), and the
// "完成" item finishes with the selection. The "取消" item cancels. The album is listed when the
// view loads; the thumbnails are read off the main thread, each shown in its cell as it is ready.
// The blocks say what happened; the picker that shows the grid dismisses. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/photos/picked_photo.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/scroll_view.h"

namespace kits {

class PhotoGridController : public ui::ViewController {
 public:
  using FinishBlock = std::function<void(std::vector<std::shared_ptr<PhotoAsset>> assets)>;

  // `maximumNumberOfSelection` counts in multiple mode only; 0 or less means no limit.
  PhotoGridController(bool allowsMultipleSelection, long maximumNumberOfSelection);

  void setFinishBlock(FinishBlock block) { finish_ = std::move(block); }
  void setCancelBlock(std::function<void()> block) { cancel_ = std::move(block); }

  bool allowsMultipleSelection() const { return multiple_; }
  long maximumNumberOfSelection() const { return maximum_; }
  // The album's photos, in the grid's order.
  const std::vector<std::shared_ptr<PhotoAsset>>& assets() const { return assets_; }
  // Indexes selected so far, in the order they were selected.
  const std::vector<size_t>& selectedIndexes() const { return selected_; }

  // What a tap on the photo at `index` does; false when it is refused (no such photo, or the
  // maximum is reached).
  bool selectPhotoAtIndex(size_t index);
  // The "完成" and "取消" items.
  void finish();
  void cancel();

  // The cell of the photo at `index`, null when there is none or the view is not loaded.
  std::shared_ptr<ui::Button> cellAtIndex(size_t index) const;
  // Shown after a tap past the maximum.
  const std::shared_ptr<ui::Label>& limitNotice() const { return notice_; }

  void viewDidLoad() override;

 private:
  void loadThumbnails();

  bool multiple_;
  long maximum_;
  FinishBlock finish_;
  std::function<void()> cancel_;
  std::vector<std::shared_ptr<PhotoAsset>> assets_;
  std::vector<size_t> selected_;
  std::shared_ptr<ui::ScrollView> grid_;
  std::vector<std::shared_ptr<ui::Button>> cells_;
  std::shared_ptr<ui::Label> notice_;
};

}  // namespace kits
