#include "tvl_ios/invitation/feed/TVLInvitationVC.h"

#include <string>
#include <vector>

#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/drawing/image.h"

namespace {

constexpr int kLogoFrames = 36;
constexpr double kLogoSeconds = 2.7;
constexpr double kLogoSide = 27;

}  // namespace

void TVLInvitationVC::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("邀约", std::nullopt, std::nullopt);
  playTabBarLogo();
}

void TVLInvitationVC::playTabBarLogo() {
  std::shared_ptr<ui::TabBarController> tabs = tabBarController();
  if (!tabs) return;
  double width = ui::Screen::mainScreen().bounds().width();
  logoView_ =
      std::make_shared<ui::ImageView>(ui::Rect(width / 2 - kLogoSide / 2, 5, kLogoSide, kLogoSide));
  std::vector<std::shared_ptr<ui::Image>> frames;
  for (int i = 0; i < kLogoFrames; ++i) {
    if (auto frame = ui::Image::imageNamed("discover_" + std::to_string(i))) {
      frames.push_back(std::move(frame));
    }
  }
  if (!frames.empty()) logoView_->setImage(frames.back());
  logoView_->setAnimationImages(std::move(frames));
  logoView_->setAnimationDuration(kLogoSeconds);
  logoView_->setAnimationRepeatCount(1);
  tabs->tabBar()->addSubview(logoView_);
  logoView_->startAnimating();
}
