/*
 * Lists the album when the view loads, making one PhotoAsset and one square button per file in a
 * four-column scroll view under the bars. Taps go to selectPhotoAtIndex. In single mode it
 * finishes with that photo at once. In multiple mode it toggles the index in selected_ and shows
 * the limit notice when a new pick would pass maximum_. Thumbnails are decoded on the global queue
 * and set on the main queue; the cell is looked up again by index, so a released controller or
 * missing cell is skipped.
 */
#include "platform/kits/photos/photo_grid_controller.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/global_queue.h"
#include "platform/base/run_loop.h"
#include "platform/kits/photos/photo_album.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_item.h"

namespace kits {
namespace {

constexpr int kColumns = 4;
constexpr double kBarBottom = 64;  // the grid starts below the status and navigation bars
constexpr double kGap = 2;
const ui::Color kSelectedBorder(0.1, 0.7, 0.3);
const ui::Color kEmptyCell(0.93, 0.93, 0.93);

}  // namespace

PhotoGridController::PhotoGridController(bool allowsMultipleSelection,
                                         long maximumNumberOfSelection)
    : multiple_(allowsMultipleSelection), maximum_(maximumNumberOfSelection) {
  setTitle("相机胶卷");
}

void PhotoGridController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(ui::Color::whiteColor());
  for (const auto& path : PhotoAlbum::photoPaths()) {
    assets_.push_back(std::make_shared<PhotoAsset>(path));
  }

  ui::Rect area = root->bounds();
  area.origin.y += kBarBottom;
  area.size.height -= kBarBottom;
  grid_ = std::make_shared<ui::ScrollView>(area);
  grid_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                             ui::ViewAutoresizingFlexibleHeight);
  root->addSubview(grid_);
  // Cell side: a 320-point-wide view gives (320 − 2·5) / 4 = 77.5, leaving five 2-point gaps.
  double side = (root->bounds().size.width - kGap * (kColumns + 1)) / kColumns;
  for (size_t i = 0; i < assets_.size(); ++i) {
    // Cell i sits at column i % 4 and row i / 4; i = 5 at that width lands at (81.5, 81.5).
    double x = kGap + (side + kGap) * static_cast<double>(i % kColumns);
    double y = kGap + (side + kGap) * static_cast<double>(i / kColumns);
    auto cell = std::make_shared<ui::Button>(ui::Rect(x, y, side, side));
    cell->setBackgroundColor(kEmptyCell);
    cell->imageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->setClipsToBounds(true);
    cell->setTag(static_cast<long>(i));
    // Weak, since the action is stored in a cell that the controller's view holds.
    std::weak_ptr<PhotoGridController> weak =
        std::static_pointer_cast<PhotoGridController>(sharedController());
    cell->addAction(
        [weak, i](const std::shared_ptr<ui::Control>&) {
          if (auto self = weak.lock()) self->selectPhotoAtIndex(i);
        },
        ui::ControlEventTouchUpInside);
    grid_->addSubview(cell);
    cells_.push_back(cell);
  }
  // Called after every cell exists, because each finished thumbnail finds its cell through
  // cellAtIndex.
  loadThumbnails();
  // Rounds the row count up: five photos take two rows, giving a content height of 2 + 79.5·2 =
  // 161 at that width.
  size_t rows = (assets_.size() + kColumns - 1) / kColumns;
  grid_->setContentSize({root->bounds().size.width, kGap + (side + kGap) * rows});

  notice_ = std::make_shared<ui::Label>(
      ui::Rect(0, root->bounds().size.height - 44, root->bounds().size.width, 44));
  notice_->setText(base::format("最多只能选择%ld张照片", maximum_));
  notice_->setTextAlignment(ui::TextAlignment::Center);
  notice_->setTextColor(ui::Color::whiteColor());
  notice_->setBackgroundColor(ui::Color(0, 0, 0, 0.7));
  notice_->setHidden(true);
  root->addSubview(notice_);

  auto item = navigationItem();
  auto cancelItem = std::make_shared<ui::BarButtonItem>("取消", ui::BarButtonItemStyle::Plain);
  std::weak_ptr<PhotoGridController> weak =
      std::static_pointer_cast<PhotoGridController>(sharedController());
  cancelItem->setAction([weak](const std::shared_ptr<ui::BarButtonItem>&) {
    if (auto self = weak.lock()) self->cancel();
  });
  item->setLeftBarButtonItem(cancelItem);
  // Only multiple mode gets a done item; in single mode a tap finishes at once.
  if (multiple_) {
    auto doneItem = std::make_shared<ui::BarButtonItem>("完成", ui::BarButtonItemStyle::Done);
    doneItem->setAction([weak](const std::shared_ptr<ui::BarButtonItem>&) {
      if (auto self = weak.lock()) self->finish();
    });
    item->setRightBarButtonItem(doneItem);
  }
}

void PhotoGridController::loadThumbnails() {
  std::weak_ptr<PhotoGridController> weak =
      std::static_pointer_cast<PhotoGridController>(sharedController());
  // The scale is read here on the main thread and passed in, since the thumbnail is built on
  // another queue.
  double scale = ui::Screen::mainScreen().scale();
  for (size_t i = 0; i < assets_.size(); ++i) {
    // A big picture takes a while to read even at thumbnail size: the grid shows meanwhile.
    base::dispatchGlobal([weak, i, asset = assets_[i], scale] {
      auto thumbnail = asset->aspectRatioThumbnail(scale);
      base::dispatchMain([weak, i, thumbnail = std::move(thumbnail)] {
        auto self = weak.lock();
        if (!self || !thumbnail) return;
        if (auto cell = self->cellAtIndex(i)) cell->setImage(thumbnail, ui::ControlStateNormal);
      });
    });
  }
}

bool PhotoGridController::selectPhotoAtIndex(size_t index) {
  if (index >= assets_.size()) return false;
  // Single mode records no selection and returns true whether or not a finish block is set.
  if (!multiple_) {
    if (finish_) finish_({assets_[index]});
    return true;
  }
  auto at = std::find(selected_.begin(), selected_.end(), index);
  bool selecting = at == selected_.end();
  // Only a new pick is limited: with maximum_ 2 and two picked, a third index is refused, but
  // either picked one can still be deselected.
  if (selecting && maximum_ > 0 && static_cast<long>(selected_.size()) >= maximum_) {
    if (notice_) notice_->setHidden(false);
    return false;
  }
  if (selecting) {
    selected_.push_back(index);
  } else {
    selected_.erase(at);
  }
  // Any accepted tap hides the notice again.
  if (notice_) notice_->setHidden(true);
  if (auto cell = cellAtIndex(index)) {
    cell->setSelected(selecting);
    cell->layer().setBorderWidth(selecting ? 3 : 0);
    cell->layer().setBorderColor(kSelectedBorder);
  }
  return true;
}

void PhotoGridController::finish() {
  std::vector<std::shared_ptr<PhotoAsset>> picked;
  // Indexes were checked against assets_ when added, and come out in tap order.
  for (size_t index : selected_) picked.push_back(assets_[index]);
  if (finish_) finish_(std::move(picked));
}

void PhotoGridController::cancel() {
  if (cancel_) cancel_();
}

std::shared_ptr<ui::Button> PhotoGridController::cellAtIndex(size_t index) const {
  return index < cells_.size() ? cells_[index] : nullptr;
}

}  // namespace kits
