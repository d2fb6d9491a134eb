/*
 * Implements the deletable photo pager over a shared TVLPhotoList. viewDidLoad builds the bar
 * items, the pager and one zoomable page per entry through addPage, keeping pages_ index-aligned
 * with the list. Scrolling writes the current page into index_, which deletion and the title read
 * and which also sets the start position. Deleting removes the page view, slides later pages left
 * by one width and shrinks the list and the content; deleted entries collect in deleteImages_
 * until backSuperVC hands them to the callback once. Single taps toggle the navigation and status
 * bars, and double taps zoom a page.
 */
#include "tvl_ios/people/photo_pager/TVLDeletePhotoViewController.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "tvl_ios/people/shared/TVLPhotoGeometry.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// The navigation bar's y while shown, just under the status bar; kBarHiddenY puts it above the top
// edge.
constexpr double kBarShownY = 20;
constexpr double kBarHiddenY = -44;

// A missing asset gives null; otherwise the image keeps its own colours instead of taking the
// bar's tint.
std::shared_ptr<ui::Image> originalImageNamed(const std::string& name) {
  auto image = ui::Image::imageNamed(name);
  return image ? image->imageWithRenderingMode(ui::ImageRenderingMode::AlwaysOriginal) : nullptr;
}

}  // namespace

std::shared_ptr<ui::ScrollView> TVLDeletePhotoViewController::pageAt(long i) const {
  return i >= 0 && i < static_cast<long>(pages_.size()) ? pages_[i].zoomView : nullptr;
}

std::shared_ptr<ui::ImageView> TVLDeletePhotoViewController::imageViewAt(long i) const {
  return i >= 0 && i < static_cast<long>(pages_.size()) ? pages_[i].imageView : nullptr;
}

void TVLDeletePhotoViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  // With no list set, an empty one keeps the page count, the content width and the title at zero.
  if (!arr_) arr_ = std::make_shared<TVLPhotoList>();
  view()->setBackgroundColor(ui::Color::blackColor());
  view()->setClipsToBounds(false);
  auto self = selfAs<TVLDeletePhotoViewController>();
  singleTap_ = std::make_shared<ui::TapGestureRecognizer>();
  // A tap anywhere on the view toggles the bars through hiddenBar.
  singleTap_->addTarget(self, &TVLDeletePhotoViewController::hiddenBar);
  view()->setUserInteractionEnabled(true);
  view()->addGestureRecognizer(singleTap_);

  pageIndexLab_ = std::make_shared<ui::Label>(ui::Rect(0, 0, 100, 30));
  pageIndexLab_->setBackgroundColor(ui::Color::clearColor());
  pageIndexLab_->setFont(ui::Font::boldSystemFontOfSize(17));
  pageIndexLab_->setTextColor(rgbColor(247, 248, 248));
  pageIndexLab_->setTextAlignment(ui::TextAlignment::Center);
  auto back = std::make_shared<ui::BarButtonItem>(originalImageNamed("nav_backIcon.png"),
                                                  ui::BarButtonItemStyle::Plain);
  back->setTarget(self, &TVLDeletePhotoViewController::backSuperVC);
  auto trash = std::make_shared<ui::BarButtonItem>(originalImageNamed("deleteImage_ trash.png"),
                                                   ui::BarButtonItemStyle::Plain);
  trash->setTarget(self, &TVLDeletePhotoViewController::deleteClick);
  navigationItem()->setLeftBarButtonItem(back);
  navigationItem()->setTitleView(pageIndexLab_);
  navigationItem()->setRightBarButtonItem(trash);

  const ui::Rect bounds = view()->bounds();
  // The pager starts 30 points down and keeps the full view height; its content is one view width
  // per entry.
  scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, 30, bounds.width(), bounds.height()));
  scrollView_->setBackgroundColor(ui::Color::blackColor());
  scrollView_->setPagingEnabled(true);
  scrollView_->setTag(kScrollViewTag);
  scrollView_->setDelegate(self);
  scrollView_->setContentSize(
      ui::Size{bounds.width() * static_cast<double>(arr_->count()), bounds.height()});
  view()->addSubview(scrollView_);
  // Pages must be added in list order: addPage places page i at i times the width and appends it,
  // so pages_[i] stays aligned with entry i.
  for (long i = 0; i < static_cast<long>(arr_->count()); ++i) addPage(i);
  // Starts at the index set before the push: index 1 on a 375-wide view scrolls to 375.
  scrollView_->setContentOffset(ui::Point{bounds.width() * static_cast<double>(index_), 0});
  showTitle();
}

void TVLDeletePhotoViewController::addPage(long i) {
  const ui::Rect bounds = view()->bounds();
  Page page;
  page.tag = kFirstPageTag + i;
  page.zoomView = std::make_shared<ui::ScrollView>(
      ui::Rect(static_cast<double>(i) * bounds.width(), 0, bounds.width(), bounds.height()));
  page.zoomView->setMinimumZoomScale(1);
  page.zoomView->setMaximumZoomScale(3);
  page.zoomView->setBackgroundColor(ui::Color::blackColor());
  page.zoomView->setDelegate(selfAs<TVLDeletePhotoViewController>());
  page.zoomView->setTag(page.tag);
  page.zoomView->setContentSize(bounds.size);
  page.imageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, bounds.width(), bounds.height()));
  page.imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
  page.imageView->setUserInteractionEnabled(true);
  const TVLPhotoListEntry& entry = *arr_->at(static_cast<size_t>(i));
  // Entries given by address load over the network; the others show their full image at once.
  if (entry.kind() == TVLPhotoKind::kAddress) {
    kits::setImageWithURL(page.imageView, entry.address());
  } else {
    page.imageView->setImage(entry.fullImage());
  }
  page.zoomView->addSubview(page.imageView);

  std::weak_ptr<TVLDeletePhotoViewController> weak = selfAs<TVLDeletePhotoViewController>();
  std::weak_ptr<ui::ScrollView> zoomView = page.zoomView;
  auto doubleTap = std::make_shared<ui::TapGestureRecognizer>();
  doubleTap->setNumberOfTapsRequired(2);
  // The tap finds its page by comparing zoom views at tap time instead of capturing i, because
  // deletions shift indices. A page already removed matches nothing, and the weak captures leave
  // ownership with the controller and the view tree.
  doubleTap->addAction([weak, zoomView](const std::shared_ptr<ui::GestureRecognizer>&) {
    auto self = weak.lock();
    auto page = zoomView.lock();
    if (!self || !page) return;
    for (long p = 0; p < static_cast<long>(self->pages_.size()); ++p) {
      if (self->pages_[p].zoomView == page) self->doubleTap(p);
    }
  });
  page.zoomView->addGestureRecognizer(doubleTap);
  // A double tap only zooms: the bar's single tap waits until it has failed.
  singleTap_->requireGestureRecognizerToFail(doubleTap);
  scrollView_->addSubview(page.zoomView);
  pages_.push_back(std::move(page));
}

void TVLDeletePhotoViewController::viewWillAppear(bool animated) {
  TVLBaseViewController::viewWillAppear(animated);
  configureNavigationBar();
}

void TVLDeletePhotoViewController::viewWillDisappear(bool animated) {
  TVLBaseViewController::viewWillDisappear(animated);
  // On leaving, the bar goes back to the shown position and is hidden, and the status bar returns,
  // so a bar hidden by a tap is not left off screen.
  if (auto navigation = navigationController()) {
    auto bar = navigation->navigationBar();
    ui::Rect frame = bar->frame();
    frame.origin.y = kBarShownY;
    bar->setFrame(frame);
    navigation->setNavigationBarHidden(true, false);
  }
  ui::Application::sharedApplication().setStatusBarHidden(false);
}

void TVLDeletePhotoViewController::configureNavigationBar() {
  auto navigation = navigationController();
  if (!navigation) return;
  // The bar is unhidden without animation and given a clear tint and black style over the photos.
  navigation->setNavigationBarHidden(false, false);
  auto bar = navigation->navigationBar();
  bar->setBarTintColor(ui::Color::clearColor());
  bar->setBarStyle(ui::BarStyle::Black);
}

void TVLDeletePhotoViewController::showTitle() {
  pageIndexLab_->setText(
      base::format("%zd/%zd", index_ + 1, static_cast<long>(arr_ ? arr_->count() : 0)));
}

void TVLDeletePhotoViewController::backSuperVC() {
  // closed_ lets this run only once, so the callback never gets the deleted entries twice, for
  // example when the last deletion has closed the pager and back is then tapped.
  if (closed_) return;
  closed_ = true;
  if (deletePhotoBlock_) deletePhotoBlock_(deleteImages_);
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void TVLDeletePhotoViewController::deleteClick() {
  auto sheet = std::make_shared<ui::ActionSheet>(
      "要删除这张照片吗?", selfAs<TVLDeletePhotoViewController>(), "取消", "删除");
  sheet->showInView(view());
}

void TVLDeletePhotoViewController::clickedButtonAtIndex(const std::shared_ptr<ui::ActionSheet>&,
                                                        long buttonIndex) {
  // Only button index 0 deletes; any other index leaves the photo.
  if (buttonIndex == 0) removeDeleteImage();
}

void TVLDeletePhotoViewController::removeDeleteImage() {
  // An index outside the pages or the list does nothing and records no deletion.
  if (index_ < 0 || index_ >= static_cast<long>(pages_.size()) ||
      index_ >= static_cast<long>(arr_->count())) {
    return;
  }
  deleteImages_.push_back(arr_->at(static_cast<size_t>(index_)));
  // With one entry left, it is recorded but stays in the list, and the pager closes.
  if (arr_->count() < 2) {
    backSuperVC();
    return;
  }
  const double width = view()->bounds().width();
  pages_[index_].zoomView->removeFromSuperview();
  // Later pages slide left one width to fill the gap: deleting page 1 of 3 on a 375-wide view
  // moves page 2 from 750 to 375.
  for (size_t later = static_cast<size_t>(index_) + 1; later < pages_.size(); ++later) {
    ui::Rect frame = pages_[later].zoomView->frame();
    frame.origin.x -= width;
    pages_[later].zoomView->setFrame(frame);
  }
  pages_.erase(pages_.begin() + index_);
  arr_->removeAt(static_cast<size_t>(index_));
  const long count = static_cast<long>(arr_->count());
  // The index steps back only when the deleted page was the last: deleting index 2 of 3 leaves
  // count 2, so the index becomes 1; deleting index 1 keeps 1, which now shows the former page 2.
  if (index_ > 0 && index_ == count) --index_;
  scrollView_->setContentSize(
      ui::Size{width * static_cast<double>(count), scrollView_->contentSize().height});
  // The last page went: show the new last one.
  scrollView_->setContentOffset(ui::Point{width * static_cast<double>(index_), 0});
  showTitle();
}

void TVLDeletePhotoViewController::hiddenBar() {
  auto navigation = navigationController();
  if (!navigation) return;
  auto bar = navigation->navigationBar();
  // The bar counts as shown only at exactly kBarShownY; at any other y a tap brings it back.
  const bool shown = bar->frame().origin.y == kBarShownY;
  ui::View::animateWithDuration(kBarAnimationDuration, [bar, shown] {
    ui::Rect frame = bar->frame();
    frame.origin.y = shown ? kBarHiddenY : kBarShownY;
    bar->setFrame(frame);
  });
  // Only the bar's move is animated; the status bar changes at once to match the new state.
  ui::Application::sharedApplication().setStatusBarHidden(shown);
}

void TVLDeletePhotoViewController::doubleTap(long page) {
  auto zoomView = pageAt(page);
  if (!zoomView) return;
  ui::View::animateWithDuration(kZoomAnimationDuration, [zoomView] {
    // The toggle tests for exact scale 1: an unzoomed page goes to 2, and any other scale, pinched
    // or doubled, returns to 1 at the top-left.
    if (zoomView->zoomScale() == 1) {
      zoomView->setZoomScale(2);
    } else {
      zoomView->setZoomScale(1);
      zoomView->setContentOffset(ui::Point{0, 0});
    }
  });
}

void TVLDeletePhotoViewController::resetZooms() {
  for (const Page& page : pages_) {
    page.zoomView->setZoomScale(1);
    page.zoomView->setContentOffset(ui::Point{0, 0});
  }
}

void TVLDeletePhotoViewController::scrollViewDidScroll(
    const std::shared_ptr<ui::ScrollView>& scrollView) {
  // The zoom views also report scrolls here; only the pager updates index_ and the title.
  if (scrollView != scrollView_) return;
  index_ = tvl_photo::pageAtOffset(scrollView->contentOffset().x, scrollView->bounds().width());
  showTitle();
}

void TVLDeletePhotoViewController::scrollViewDidEndDragging(
    const std::shared_ptr<ui::ScrollView>& scrollView, bool decelerate) {
  // Without deceleration the pager is already at rest.
  if (!decelerate) scrollViewDidEndDecelerating(scrollView);
}

void TVLDeletePhotoViewController::scrollViewDidEndDecelerating(
    const std::shared_ptr<ui::ScrollView>& scrollView) {
  // Only the pager coming to rest resets the zooms; a zoom view resting after a pan keeps its
  // scale.
  if (scrollView == scrollView_) resetZooms();
}

std::shared_ptr<ui::View> TVLDeletePhotoViewController::viewForZoomingInScrollView(
    const std::shared_ptr<ui::ScrollView>& scrollView) {
  for (const Page& page : pages_) {
    // Each zoom view zooms its own picture; the pager gets null.
    if (page.zoomView == scrollView) return page.imageView;
  }
  return nullptr;
}
