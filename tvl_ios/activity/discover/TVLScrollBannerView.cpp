/*
 * Shows a horizontally paging, looping strip of picture buttons and advances it one page every few
 * seconds. loadData lays out count + 2 pages, with a copy of the last picture at offset 0 and a
 * copy of the first at the end, and starts the timer. scrollViewDidScroll then jumps silently from
 * either copy to the real picture and keeps the page control in step. The timer and every button
 * reach the banner only through weak pointers, so neither keeps it alive. Child views and the
 * scroll delegate are attached in didMoveToSuperview, because only then does a shared owner exist.
 */
#include "tvl_ios/activity/discover/TVLScrollBannerView.h"

#include <cmath>

#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

TVLScrollBannerView::TVLScrollBannerView(const ui::Rect& frame) : ui::View(frame) {
  ui::Rect bounds(0, 0, frame.size.width, frame.size.height);
  bannerScroller_ = std::make_shared<ui::ScrollView>(bounds);
  bannerScroller_->setScrollEnabled(true);
  bannerScroller_->setPagingEnabled(true);
  bannerScroller_->setBackgroundColor(ui::Color::clearColor());
  bannerScroller_->setBounces(false);
  bannerScroller_->setShowsHorizontalScrollIndicator(false);
  bannerScroller_->setShowsVerticalScrollIndicator(false);

  pageControl_ = std::make_shared<ui::PageControl>(ui::Rect(0, frame.size.height - 30, 100, 20));
  pageControl_->setPageIndicatorTintColor(ui::Color::colorWithRed(1, 1, 1, 0.6));
  pageControl_->setCurrentPageIndicatorTintColor(rgbColor(251, 94, 94));
}

TVLScrollBannerView::~TVLScrollBannerView() {
  stopTimer();
}

void TVLScrollBannerView::didMoveToSuperview() {
  // sharedView() is empty until the banner is owned by a shared_ptr, so the parts wait for a later
  // move rather than being added in the constructor; the flag keeps them from being added twice.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  bannerScroller_->setDelegate(std::static_pointer_cast<TVLScrollBannerView>(sharedView()));
  addSubview(bannerScroller_);
  addSubview(pageControl_);
}

void TVLScrollBannerView::didMoveToWindow() {
  // A banner off screen has nothing to advance; the timer would keep it alive and busy.
  if (!window()) {
    stopTimer();
  } else if (imageCount_ > 0 && !timer_) {
    startTimer();
  }
}

void TVLScrollBannerView::loadData(const std::vector<std::string>& imageUrls) {
  // Iterates over a copy of the subview list, because removing a view changes the live list; only
  // the picture buttons are removed, so the scroller's other subviews stay.
  for (const auto& subview : std::vector(bannerScroller_->subviews())) {
    if (std::dynamic_pointer_cast<ui::Button>(subview)) subview->removeFromSuperview();
  }
  double width = TVLScreenWidth();
  double height = bounds().height();
  long count = static_cast<long>(imageUrls.size());
  imageCount_ = count;
  // Example with 3 pictures and a 375-point width: the content is 1875 wide, the last-picture copy
  // sits at 0, the pictures at 375, 750 and 1125, and the first-picture copy at 1500. The strip
  // starts at 375, the first real picture.
  bannerScroller_->setContentSize(ui::Size{width * (count + 2), height});
  bannerScroller_->setContentOffset(ui::Point{width, 0});
  pageControl_->setNumberOfPages(count);
  pageControl_->setCenter(ui::Point{pageControl_->center().x, bounds().midY()});
  for (long i = 0; i < count; ++i) {
    const std::string& url = imageUrls[static_cast<std::size_t>(i)];
    bannerScroller_->addSubview(pictureButton(width * (i + 1), i, url));
    if (i == 0) bannerScroller_->addSubview(pictureButton(width * (count + 1), i, url));
    if (i == count - 1) bannerScroller_->addSubview(pictureButton(0, i, url));
  }
  startTimer();
}

std::shared_ptr<ui::Button> TVLScrollBannerView::pictureButton(double x, long index,
                                                               const std::string& url) {
  double height = bounds().height();
  auto button = std::make_shared<ui::Button>(ui::Rect(x, 0, TVLScreenWidth(), height),
                                             ui::ButtonType::Custom);
  // The tag carries the picture index offset by kFirstTag, which btnClick passes unchanged to the
  // delegate.
  button->setTag(index + kFirstTag);
  button->setExclusiveTouch(true);
  button->setContentMode(ui::ContentMode::ScaleAspectFill);
  button->setClipsToBounds(true);
  if (auto picture = button->imageView()) {
    picture->setContentMode(ui::ContentMode::ScaleAspectFill);
  }
  std::weak_ptr<TVLScrollBannerView> weak =
      std::static_pointer_cast<TVLScrollBannerView>(sharedView());
  button->addAction(
      [weak](const std::shared_ptr<ui::Control>& control) {
        auto banner = weak.lock();
        auto tapped = std::dynamic_pointer_cast<ui::Button>(control);
        if (banner && tapped) banner->btnClick(tapped);
      },
      ui::ControlEventTouchUpInside);
  kits::setImageWithURL(button,
                        getQiNiuImageUrlStrHeight(url, static_cast<unsigned long>(height * 3)),
                        ui::ControlStateNormal);
  return button;
}

void TVLScrollBannerView::startTimer() {
  // Stops any running timer first, so repeated starts never leave two timers advancing the strip.
  stopTimer();
  std::weak_ptr<TVLScrollBannerView> weak =
      std::static_pointer_cast<TVLScrollBannerView>(sharedView());
  timer_ = base::Timer::scheduled(kAdvanceInterval, true, [weak](base::Timer&) {
    if (auto banner = weak.lock()) banner->handerTimer();
  });
}

void TVLScrollBannerView::stopTimer() {
  if (timer_ && timer_->isValid()) timer_->invalidate();
  timer_.reset();
}

void TVLScrollBannerView::handerTimer() {
  long width = static_cast<long>(TVLScreenWidth());
  if (width <= 0) return;
  long x = static_cast<long>(bannerScroller_->contentOffset().x);
  // Rounds up to the next page boundary, so a strip left between pages after a drag is realigned.
  // With a width of 375, an offset of 400 goes to 750, and an offset of 375 also goes to 750.
  long rest = x % width;
  long next = rest != 0 ? x + (width - rest) : x + width;
  bannerScroller_->setContentOffset(ui::Point{static_cast<double>(next), 0}, true);
}

void TVLScrollBannerView::btnClick(const std::shared_ptr<ui::Button>& button) {
  if (auto delegate = delegate_.lock()) delegate->loopScrollViewDidSelectedIndex(button->tag());
}

void TVLScrollBannerView::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
  double width = TVLScreenWidth();
  double x = scrollView->contentOffset().x;
  if (width <= 0 || imageCount_ <= 0) return;
  // Exact float comparisons: the jump happens only when paging lands exactly on a copy's offset.
  // With 3 pictures and width 375, offset 1500 jumps to 375 (page 0), and offset 0 jumps to 1125
  // (page 2).
  if (x == (imageCount_ + 1) * width) {
    scrollView->setContentOffset(ui::Point{width, 0});
    pageControl_->setCurrentPage(0);
  } else if (x == 0) {
    scrollView->setContentOffset(ui::Point{imageCount_ * width, 0});
    pageControl_->setCurrentPage(imageCount_ - 1);
  } else {
    // Truncates toward zero and subtracts one for the leading copy; an offset of 800 with width
    // 375 gives page 1.
    pageControl_->setCurrentPage(static_cast<long>(x / width) - 1);
  }
}

// A drag pauses the advance, so the timer does not move the strip under the finger; the timer
// restarts with a full interval when the drag ends.
void TVLScrollBannerView::scrollViewWillBeginDragging(const std::shared_ptr<ui::ScrollView>&) {
  stopTimer();
}

void TVLScrollBannerView::scrollViewDidEndDragging(const std::shared_ptr<ui::ScrollView>&, bool) {
  startTimer();
}
