/*
 * Builds a modal pager of pictures loaded by address. viewDidLoad creates the bar, then the pages,
 * then labels the start page; that order matters because showPage writes into the counter label
 * and the page control that the two builders create. Each Page pairs a zoom scroll view with its
 * image view. The controller is delegate of the outer pager and of every zoom view, so the scroll
 * callbacks tell them apart by identity. The dots hold the current page, and a page's loaded flag,
 * set by the image load callback, gates saving.
 */
#include "tvl_ios/people/photo_browser/TVLPhotoBrowserViewController.h"

#include "platform/base/format.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/kits/photos/photo_album.h"
#include "tvl_ios/people/shared/TVLPhotoGeometry.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

TVLPhotoBrowserViewController::TVLPhotoBrowserViewController(long showIndex,
                                                             std::vector<std::string> pictures)
    : showIndex_(showIndex), pictures_(std::move(pictures)) {}

long TVLPhotoBrowserViewController::currentPage() const {
  // Before buildPages creates the dots, the requested start index is reported instead.
  return pageControl_ ? pageControl_->currentPage() : showIndex_;
}

std::shared_ptr<ui::ScrollView> TVLPhotoBrowserViewController::zoomViewAt(long i) const {
  // Any index outside pages_, negative ones included, yields null instead of indexing the vector.
  return i >= 0 && i < static_cast<long>(pages_.size()) ? pages_[i].zoomView : nullptr;
}

std::shared_ptr<ui::ImageView> TVLPhotoBrowserViewController::imageViewAt(long i) const {
  return i >= 0 && i < static_cast<long>(pages_.size()) ? pages_[i].imageView : nullptr;
}

void TVLPhotoBrowserViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::blackColor());
  buildBar();
  buildPages();
  showPage(showIndex_);
}

void TVLPhotoBrowserViewController::buildBar() {
  const double width = view()->bounds().width();
  auto bar = std::make_shared<ui::View>(ui::Rect(0, 0, width, kTVLNavBarHeight));
  bar->setBackgroundColor(ui::Color::colorWithWhite(0.1, 0.8));
  auto self = selfAs<TVLPhotoBrowserViewController>();
  backButton_ = std::make_shared<ui::Button>(ui::Rect(0, 22, 40, 40));
  backButton_->setImage(ui::Image::imageNamed("nav_backIcon.png"), ui::ControlStateNormal);
  backButton_->addTarget(self, &TVLPhotoBrowserViewController::back, ui::ControlEventTouchUpInside);
  bar->addSubview(backButton_);
  // The counter label is 100 wide and centred: on a 375-wide view its x is 137.5.
  pageIndexLab_ = std::make_shared<ui::Label>(ui::Rect((width - 100) / 2, 27, 100, 30));
  pageIndexLab_->setFont(ui::Font::boldSystemFontOfSize(17));
  pageIndexLab_->setTextColor(rgbColor(247, 248, 248));
  pageIndexLab_->setTextAlignment(ui::TextAlignment::Center);
  bar->addSubview(pageIndexLab_);
  // The save button sits flush right, at x 335 on a 375-wide view.
  saveButton_ = std::make_shared<ui::Button>(ui::Rect(width - 40, 22, 40, 40));
  saveButton_->setImage(ui::Image::imageNamed("save image.png"), ui::ControlStateNormal);
  saveButton_->addTarget(self, &TVLPhotoBrowserViewController::showSaveMenu,
                         ui::ControlEventTouchUpInside);
  bar->addSubview(saveButton_);
  view()->addSubview(bar);
}

void TVLPhotoBrowserViewController::buildPages() {
  const double width = view()->bounds().width();
  const double height = view()->bounds().height();
  const auto count = static_cast<long>(pictures_.size());
  auto self = selfAs<TVLPhotoBrowserViewController>();
  // The pager sits under the bar, and its content is one view width per picture: 4 pictures on a
  // 375-wide view give 1500 points, and paging stops at multiples of the width.
  scrollView_ = std::make_shared<ui::ScrollView>(ui::Rect(0, kTVLNavBarHeight, width, height - 64));
  scrollView_->setBackgroundColor(ui::Color::clearColor());
  scrollView_->setPagingEnabled(true);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setContentSize(ui::Size{width * static_cast<double>(count), height - 64});
  scrollView_->setDelegate(self);
  auto placeholder = ui::Image::imageNamed("imageNo.jpg");
  std::weak_ptr<TVLPhotoBrowserViewController> weak = self;
  for (long i = 0; i < count; ++i) {
    Page page;
    page.zoomView = std::make_shared<ui::ScrollView>(
        ui::Rect(static_cast<double>(i) * width, 0, width, height - 100));
    page.zoomView->setMinimumZoomScale(kMinimumZoomScale);
    page.zoomView->setMaximumZoomScale(kMaximumZoomScale);
    page.zoomView->setDelegate(self);
    page.imageView = std::make_shared<ui::ImageView>(ui::Rect(0, 0, width, height - 100));
    page.imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Tags run from kFirstImageTag, so saveCurrentPicture can find page i's image view by tag 1000
    // + i.
    page.imageView->setTag(kFirstImageTag + i);
    // The zoom content equals the image frame, so at scale 1 there is nothing to scroll.
    page.zoomView->setContentSize(page.imageView->frame().size);
    page.zoomView->addSubview(page.imageView);
    scrollView_->addSubview(page.zoomView);
    // Pages are appended in loop order, so pages_[i] matches pictures_[i] and tag 1000 + i.
    pages_.push_back(page);
    kits::setImageWithURL(
        page.imageView, pictures_[static_cast<size_t>(i)], placeholder,
        [weak, i](std::shared_ptr<ui::Image> image, const auto&, auto, const auto&) {
          auto self = weak.lock();
          if (self && image) self->pages_[static_cast<size_t>(i)].loaded = true;
        });
  }
  view()->addSubview(scrollView_);

  pageControl_ =
      std::make_shared<ui::PageControl>(ui::Rect((width - 100) / 2, height - 60, 100, 20));
  pageControl_->setNumberOfPages(count);
  view()->addSubview(pageControl_);
  // Opens scrolled to the requested page: showIndex 2 gives offset 750 on a 375-wide view.
  scrollView_->setContentOffset(ui::Point{width * static_cast<double>(showIndex_), 0});
}

void TVLPhotoBrowserViewController::showPage(long page) {
  pageControl_->setCurrentPage(page);
  // The counter is 1-based: page 0 of 5 reads 1/5.
  pageIndexLab_->setText(base::format("%zd/%zd", page + 1, static_cast<long>(pictures_.size())));
}

void TVLPhotoBrowserViewController::back() {
  dismissViewControllerAnimated(true);
}

void TVLPhotoBrowserViewController::showSaveMenu() {
  auto sheet =
      std::make_shared<ui::ActionSheet>(std::nullopt, selfAs<TVLPhotoBrowserViewController>(),
                                        "取消", std::nullopt, std::vector<std::string>{"保存图片"});
  sheet->showInView(view());
}

void TVLPhotoBrowserViewController::clickedButtonAtIndex(
    const std::shared_ptr<ui::ActionSheet>& actionSheet, long buttonIndex) {
  // The sheet's only other button is save; cancel does nothing here.
  if (buttonIndex == actionSheet->firstOtherButtonIndex()) saveCurrentPicture();
}

void TVLPhotoBrowserViewController::saveCurrentPicture() {
  const long page = currentPage();
  auto imageView =
      std::dynamic_pointer_cast<ui::ImageView>(view()->viewWithTag(kFirstImageTag + page));
  // When there is no image view or image, the page is past the pages, or the picture is still the
  // placeholder, only the failure hint shows and nothing is written.
  if (!imageView || !imageView->image() || page >= static_cast<long>(pages_.size()) ||
      !pages_[static_cast<size_t>(page)].loaded) {
    chatShowHint(kSaveFailedHint);
    return;
  }
  std::weak_ptr<TVLPhotoBrowserViewController> weak = selfAs<TVLPhotoBrowserViewController>();
  // The album result arrives in a callback. A weak reference keeps a late result from reaching a
  // closed browser, and the hint depends on whether an error came back.
  kits::PhotoAlbum::saveImage(imageView->image(), [weak](const std::optional<kits::Error>& error) {
    if (auto self = weak.lock()) self->chatShowHint(error ? kSaveFailedHint : kSavedHint);
  });
}

void TVLPhotoBrowserViewController::scrollViewDidScroll(
    const std::shared_ptr<ui::ScrollView>& scrollView) {
  // The zoom views share this delegate, so only the pager's own scrolling moves the counter and
  // the dots.
  if (scrollView != scrollView_) return;
  showPage(tvl_photo::pageAtOffset(scrollView->contentOffset().x, scrollView->bounds().width()));
}

void TVLPhotoBrowserViewController::scrollViewDidEndDragging(
    const std::shared_ptr<ui::ScrollView>& scrollView, bool decelerate) {
  // Without deceleration the pager is already at rest, so the rest handling runs at once.
  if (!decelerate) scrollViewDidEndDecelerating(scrollView);
}

void TVLPhotoBrowserViewController::scrollViewDidEndDecelerating(
    const std::shared_ptr<ui::ScrollView>& scrollView) {
  if (scrollView != scrollView_) return;
  for (const Page& page : pages_) {
    // Every page is reset, not only the one just left, so any page scrolled back to appears
    // unzoomed.
    page.zoomView->setZoomScale(1);
    page.zoomView->setContentOffset(ui::Point{0, 0});
  }
}

std::shared_ptr<ui::View> TVLPhotoBrowserViewController::viewForZoomingInScrollView(
    const std::shared_ptr<ui::ScrollView>& scrollView) {
  for (const Page& page : pages_) {
    // Maps each zoom view to its picture; the pager matches no page and gets null, so it does not
    // zoom.
    if (page.zoomView == scrollView) return page.imageView;
  }
  return nullptr;
}

void TVLPhotoBrowserViewController::scrollViewDidZoom(
    const std::shared_ptr<ui::ScrollView>& scrollView) {
  for (const Page& page : pages_) {
    if (page.zoomView != scrollView) continue;
    ui::Rect frame = page.imageView->frame();
    // After each zoom step, tvl_photo::centredOrigin recomputes the picture's origin from its size
    // and the zoom view's bounds.
    frame.origin = tvl_photo::centredOrigin(frame.size, scrollView->bounds().size);
    page.imageView->setFrame(frame);
  }
}
