// What the discover tab lays over itself: the coach marks of a first visit and the banner that
// nothing places.
#include <string>
#include <vector>

#include "platform/base/settings.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "tvl_ios/activity/discover/TVLPlayListVC.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

// Only one overlay exists at a time: a half-black view over the whole key window whose taps go to
// removeIndicator, with a first picture laid out from a 375-point design. On a 375-point screen
// that picture is 194 wide at x 168, with its y and height scaled by TVLHeightScale.
void TVLPlayListVC::showIndicatorView() {
  if (indicatorView_) return;
  std::shared_ptr<ui::Window> window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  ui::Size screen = TVLScreenSize();
  double s = TVLHeightScale();
  indicatorView_ = std::make_shared<ui::View>(ui::Rect(0, 0, screen.width, screen.height));
  indicatorView_->setBackgroundColor(ui::Color::colorWithRed(0, 0, 0, 0.5));
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addTarget(selfAs<TVLPlayListVC>(), &TVLPlayListVC::removeIndicator);
  indicatorView_->addGestureRecognizer(tap);
  auto picture = std::make_shared<ui::ImageView>(
      ui::Rect(screen.width - screen.width * 207 / 375, 58 * s, screen.width * 194 / 375, 134 * s));
  picture->setImage(ui::Image::imageNamed("indicator_catrgroy"));
  indicatorView_->addSubview(picture);
  window->addSubview(indicatorView_);
}

void TVLPlayListVC::removeIndicator() {
  if (!indicatorView_) return;
  // tapTime_ starts at 1. The first tap fades the pictures and, when the fade ends, shows the
  // second step, which sets it to 2; the next tap removes the overlay.
  if (tapTime_ == 2) {
    indicatorView_->removeFromSuperview();
    indicatorView_.reset();
    return;
  }
  std::vector<std::shared_ptr<ui::View>> pictures = indicatorView_->subviews();
  std::weak_ptr<TVLPlayListVC> weak = selfAs<TVLPlayListVC>();
  ui::View::animateWithDuration(
      kCoachMarkFade,
      [&] {
        for (const auto& picture : pictures) picture->setAlpha(0);
      },
      [weak, pictures](bool) {
        for (const auto& picture : pictures) picture->removeFromSuperview();
        if (auto screen = weak.lock()) screen->showCoachMarkStepTwo();
      });
}

void TVLPlayListVC::showCoachMarkStepTwo() {
  // There is nothing to add to once the overlay has been removed.
  if (!indicatorView_) return;
  ui::Size screen = TVLScreenSize();
  double s = TVLHeightScale();
  auto picture = std::make_shared<ui::ImageView>(ui::Rect(
      screen.width - screen.width * 274 / 375, 364 * s, screen.width * 267 / 375, 104 * s));
  picture->setImage(ui::Image::imageNamed("indicator_play"));
  indicatorView_->addSubview(picture);
  tapTime_ = 2;
}

void TVLPlayListVC::setupBannerView() {
  double width = TVLScreenSize().width;
  bannerView_ = std::make_shared<TVLScrollBannerView>(
      ui::Rect(0, kHeaderHeight, width, 200 * TVLHeightScale()));
  bannerView_->setDelegate(selfAs<TVLPlayListVC>());
  headerView_->addSubview(bannerView_);
  // The five poster pictures come from the /poster/ path under the configured web address.
  std::string web = base::Settings::shared().string("web.address") + "/poster/";
  bannerView_->loadData({web + "xihu.png", web + "liangzhu.png", web + "hefang.png",
                         web + "lingyin.png", web + "qiantang.png"});
}
