/*
 * Builds the three-page guide lazily: each view is made on first access from the screen width and
 * the view's height, and viewDidAppear puts them all into the scroll view and starts page one's
 * animation. Scrolling drives the page indicator, page one's offset animation, a one-time start of
 * page two, page three's animation, and a fade of the skyline and indicator toward the last page.
 * The enter button on page three animates the guide's view away and removes it.
 */
#include "tvl_ios/shell/TVLUseGuideVC.h"

#include "platform/ui/app/screen.h"
#include "tvl_ios/shell/TVLGuidePageSupport.h"

double TVLUseGuideVC::pageWidth() const {
  return ui::Screen::mainScreen().bounds().width();
}

double TVLUseGuideVC::pageHeight() {
  return view()->bounds().height();
}

void TVLUseGuideVC::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  view()->addSubview(mainScrollView());
  view()->addSubview(pageControl());
  for (const std::shared_ptr<ui::View>& page : std::initializer_list<std::shared_ptr<ui::View>>{
           pageOneView(), pageTwoView(), pageThreeView(), bottomImageView(), loadButton()}) {
    mainScrollView()->addSubview(page);
  }
  pageOneView()->startAnimate();
}

const std::shared_ptr<ui::ScrollView>& TVLUseGuideVC::mainScrollView() {
  if (!mainScrollView_) {
    mainScrollView_ = std::make_shared<ui::ScrollView>(view()->frame());
    mainScrollView_->setPagingEnabled(true);
    mainScrollView_->setShowsHorizontalScrollIndicator(false);
    mainScrollView_->setBounces(false);
    // The content is three pages wide, so paging stops at offsets 0, w and 2w.
    mainScrollView_->setContentSize({3 * pageWidth(), pageHeight()});
    mainScrollView_->setDelegate(std::static_pointer_cast<TVLUseGuideVC>(sharedController()));
  }
  return mainScrollView_;
}

const std::shared_ptr<ui::PageControl>& TVLUseGuideVC::pageControl() {
  if (!pageControl_) {
    pageControl_ = std::make_shared<ui::PageControl>(
        ui::Rect((pageWidth() - 100) / 2, pageHeight() - 103, 100, 20));
    pageControl_->setNumberOfPages(3);
    pageControl_->setUserInteractionEnabled(false);
    pageControl_->setCurrentPageIndicatorImage(TVLGuideImage("Current@3x.png"));
    pageControl_->setPageIndicatorImage(TVLGuideImage("notCurrent@3x.png"));
  }
  return pageControl_;
}

const std::shared_ptr<ui::ImageView>& TVLUseGuideVC::bottomImageView() {
  if (!bottomImageView_) {
    bottomImageView_ =
        std::make_shared<ui::ImageView>(ui::Rect(0, pageHeight() - 158, 3 * pageWidth(), 158));
    bottomImageView_->setImage(TVLGuideImage("city@3x.png"));
    bottomImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  }
  return bottomImageView_;
}

const std::shared_ptr<ui::Button>& TVLUseGuideVC::loadButton() {
  if (!loadButton_) {
    double w = pageWidth();
    loadButton_ =
        std::make_shared<ui::Button>(ui::Rect(2 * w + w / 2 - 82, pageHeight() - 75, 165, 50));
    loadButton_->setBackgroundImage(TVLGuideImage("Rectangle@3x.png"), ui::ControlStateNormal);
    loadButton_->addTarget(std::static_pointer_cast<TVLUseGuideVC>(sharedController()),
                           &TVLUseGuideVC::enterBtnClicked, ui::ControlEventTouchUpInside);
  }
  return loadButton_;
}

const std::shared_ptr<TVLGuidePageOne>& TVLUseGuideVC::pageOneView() {
  if (!pageOneView_) pageOneView_ = TVLGuidePageOne::create(pageHeight());
  return pageOneView_;
}

const std::shared_ptr<TVLGuidePageTwo>& TVLUseGuideVC::pageTwoView() {
  if (!pageTwoView_) {
    pageTwoView_ = TVLGuidePageTwo::create(pageHeight());
    // Centred at 1.5 widths, the middle of the second page; page three below uses 2.5 in the same
    // way.
    pageTwoView_->setCenter({pageWidth() * 1.5, pageHeight() / 2});
  }
  return pageTwoView_;
}

const std::shared_ptr<TVLGuidePageThree>& TVLUseGuideVC::pageThreeView() {
  if (!pageThreeView_) {
    pageThreeView_ = TVLGuidePageThree::create(pageHeight());
    pageThreeView_->setCenter({pageWidth() * 2.5, pageHeight() / 2});
  }
  return pageThreeView_;
}

void TVLUseGuideVC::scrollViewDidScroll(const std::shared_ptr<ui::ScrollView>& scrollView) {
  double x = scrollView->contentOffset().x;
  double w = pageWidth();
  // Rounds to the nearest page: an offset of 200 with w = 375 gives 0.53 + 0.5, which truncates to
  // page 1.
  pageControl()->setCurrentPage(static_cast<long>(x / w + 0.5));
  // Page one gets offsets only between a quarter and half a page; the flag says whether the scroll
  // moved right since the last call.
  if (x > w / 4 && x < w / 2) {
    pageOneView()->animateWithOffsetX(x, x > lastNudgeOffset_);
    lastNudgeOffset_ = x;
  }
  // pageTwoHasSHow_ lets page two's animation start only once. Page three has no flag, so
  // startAnimate is called on every scroll event at or past 2w.
  if (x >= w && !pageTwoHasSHow_) {
    pageTwoHasSHow_ = true;
    pageTwoView()->startAnimate();
  }
  if (x >= 2 * w) pageThreeView()->startAnimate();
  if (x >= w && x <= 2 * w) {
    // Alpha runs from 1 at x = w down to 0 at x = 2w; x = 1.5w gives 0.5.
    double alpha = 1 - (x - w) / w;
    bottomImageView()->setAlpha(alpha);
    pageControl()->setAlpha(alpha);
  }
}

void TVLUseGuideVC::enterBtnClicked() {
  std::shared_ptr<ui::View> guide = view();
  // The blocks hold the view itself, so the completion can still remove it from its superview.
  ui::View::animateWithDuration(
      1.0,
      [guide] {
        guide->setAlpha(0.1);
        guide->setTransform(ui::AffineTransform::makeScale(1.5, 1.5));
      },
      [guide](bool) { guide->removeFromSuperview(); });
}
