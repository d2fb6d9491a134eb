/*
 * Presents photos as side-by-side pages of a paging scroll view, one ZoomingPhotoView each, with a
 * counter label above them. viewDidLoad builds page i at x = width × i and scrolls to the starting
 * index. Scrolling reports through PagerDelegate to pagerMoved, which recomputes index_, resets
 * the zoom of the page left behind and refreshes the counter. Page dismiss blocks hold the
 * controller weakly, and the delegate's raw pointer is cleared by the destructor.
 */
#include "platform/kits/photos/photo_browser_controller.h"

#include <cmath>

#include "platform/base/format.h"
#include "platform/ui/text/font.h"

namespace kits {

// The pager keeps this delegate alive independently of the controller, so its raw owner pointer is
// cleared in the destructor and a scroll reported afterwards does nothing.
class PhotoBrowserController::PagerDelegate : public ui::ScrollViewDelegate {
 public:
  explicit PagerDelegate(PhotoBrowserController* owner) : owner_(owner) {}
  void scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>&) override {
    if (owner_) owner_->pagerMoved();
  }
  void detach() { owner_ = nullptr; }

 private:
  PhotoBrowserController* owner_;  // cleared by the owner's destructor
};

// photos_ is declared before index_, so it is already filled when the index is checked; an index
// past the end falls back to 0.
PhotoBrowserController::PhotoBrowserController(std::vector<BrowserPhoto> photos, size_t index)
    : photos_(std::move(photos)), index_(index < photos_.size() ? index : 0) {}

PhotoBrowserController::~PhotoBrowserController() {
  if (pagerDelegate_) pagerDelegate_->detach();
}

void PhotoBrowserController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(ui::Color::blackColor());
  ui::Size size = root->bounds().size;
  pager_ = std::make_shared<ui::ScrollView>(root->bounds());
  pager_->setPagingEnabled(true);
  pager_->setShowsHorizontalScrollIndicator(false);
  pager_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                              ui::ViewAutoresizingFlexibleHeight);
  root->addSubview(pager_);
  std::weak_ptr<PhotoBrowserController> weak =
      std::static_pointer_cast<PhotoBrowserController>(sharedController());
  for (size_t i = 0; i < photos_.size(); ++i) {
    auto page = ZoomingPhotoView::create(
        ui::Rect(size.width * static_cast<double>(i), 0, size.width, size.height));
    page->setPhoto(photos_[i]);
    // A weak capture: the page is owned through pages_, so a strong one would keep the controller
    // alive through its own pages.
    page->setDismissBlock([weak] {
      if (auto self = weak.lock()) self->dismiss();
    });
    pager_->addSubview(page);
    pages_.push_back(page);
  }
  pager_->setContentSize({size.width * static_cast<double>(photos_.size()), size.height});
  // Set before the delegate is attached, so this initial move does not reach pagerMoved; index_
  // already holds this page.
  pager_->setContentOffset({size.width * static_cast<double>(index_), 0});
  pagerDelegate_ = std::make_shared<PagerDelegate>(this);
  pager_->setDelegate(pagerDelegate_);

  counter_ = std::make_shared<ui::Label>(ui::Rect(0, 27, size.width, 30));
  counter_->setTextAlignment(ui::TextAlignment::Center);
  counter_->setTextColor(ui::Color::whiteColor());
  counter_->setFont(ui::Font::boldSystemFontOfSize(17));
  root->addSubview(counter_);
  showCounter();
}

void PhotoBrowserController::viewDidLayoutSubviews() {
  ui::ViewController::viewDidLayoutSubviews();
  if (!pager_) return;
  // The pager autoresizes with the root view, so pages are re-placed here to stay one pager width
  // apart.
  ui::Size size = pager_->bounds().size;
  for (size_t i = 0; i < pages_.size(); ++i) {
    pages_[i]->setFrame(ui::Rect(size.width * static_cast<double>(i), 0, size.width, size.height));
  }
  pager_->setContentSize({size.width * static_cast<double>(pages_.size()), size.height});
}

void PhotoBrowserController::setCurrentIndex(size_t index) {
  if (index >= photos_.size()) return;
  index_ = index;
  if (pager_)
    pager_->setContentOffset({pager_->bounds().size.width * static_cast<double>(index), 0});
  showCounter();
}

std::shared_ptr<ZoomingPhotoView> PhotoBrowserController::photoViewAtIndex(size_t index) const {
  return index < pages_.size() ? pages_[index] : nullptr;
}

void PhotoBrowserController::pagerMoved() {
  double width = pager_->bounds().size.width;
  if (width <= 0 || photos_.empty()) return;
  // Rounds to the nearest page: width 320 and offset 500 give floor(1.5625 + 0.5) = 2; the result
  // is then clamped to the last photo.
  double page = std::floor(pager_->contentOffset().x / width + 0.5);
  size_t index = page < 0 ? 0 : std::min(static_cast<size_t>(page), photos_.size() - 1);
  if (index == index_) return;
  // The page left behind goes back to its whole photo.
  if (auto left = photoViewAtIndex(index_)) left->setZoomScale(1);
  index_ = index;
  showCounter();
}

void PhotoBrowserController::showCounter() {
  if (!counter_) return;
  // index_ is 0-based, so the first of five photos reads "1/5".
  counter_->setText(photos_.empty() ? "" : base::format("%zd/%zd", index_ + 1, photos_.size()));
}

void PhotoBrowserController::dismiss() {
  dismissViewControllerAnimated(true);
  if (dismiss_) dismiss_();
}

}  // namespace kits
