// The photo-picker package's browser: photos full screen, one page each, swiped sideways, each
// zoomable (zooming_photo_view.h), with a counter "n/total". A single tap on a photo dismisses
// the browser (it was presented modally) and runs the dismiss block. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/kits/photos/zooming_photo_view.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/scroll_view.h"

namespace kits {

class PhotoBrowserController : public ui::ViewController {
 public:
  explicit PhotoBrowserController(std::vector<BrowserPhoto> photos, size_t index = 0);
  ~PhotoBrowserController() override;

  const std::vector<BrowserPhoto>& photos() const { return photos_; }
  size_t currentIndex() const { return index_; }
  // Turns to the page of `index` (ignored past the last).
  void setCurrentIndex(size_t index);
  void setDismissBlock(std::function<void()> block) { dismiss_ = std::move(block); }

  // The page of `index`, null before the view loads.
  std::shared_ptr<ZoomingPhotoView> photoViewAtIndex(size_t index) const;
  const std::shared_ptr<ui::Label>& counterLabel() const { return counter_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  class PagerDelegate;

  // The page the pager rests on changed.
  void pagerMoved();
  void dismiss();
  void showCounter();

  std::vector<BrowserPhoto> photos_;
  size_t index_;
  std::function<void()> dismiss_;
  std::shared_ptr<ui::ScrollView> pager_;
  std::shared_ptr<PagerDelegate> pagerDelegate_;
  std::vector<std::shared_ptr<ZoomingPhotoView>> pages_;
  std::shared_ptr<ui::Label> counter_;
};

}  // namespace kits
