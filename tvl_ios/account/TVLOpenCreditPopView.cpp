/*
 * Builds and shows the credit award pop-up: a translucent dark rounded square with white labels
 * and a coin, over a black backdrop the size of the screen. showNumberOfCreditValue makes a new
 * pop-up for each award, sized from the screen width, and adds the backdrop and then the pop-up to
 * the key window. It grows the pop-up from half size in 0.1 s and removes both views after
 * kShownSeconds. The award type picks the title and the bottom line.
 */
#include "tvl_ios/account/TVLOpenCreditPopView.h"

#include "platform/base/format.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/image.h"

namespace {

// Seconds after the show call before both views leave the window.
constexpr double kShownSeconds = 1.8;

struct AwardTexts {
  const char* title;
  const char* bottom;
};

// Type 0 gives the daily-login texts and 2 the completed-profile texts; every other value, 1
// included, gives the share texts.
AwardTexts awardTexts(long type) {
  if (type == 0) return {"恭喜你获得今日奖励", "每日登陆就可以获得奖励哦~"};
  if (type == 2) return {"恭喜你获得完善资料奖励", "新用户完善资料可获得奖励哦~"};
  return {"恭喜你获得分享奖励", "每日分享就可以获得奖励哦~"};
}

// Centred white system-font labels whose font shrinks to fit the frame width.
std::shared_ptr<ui::Label> whiteLabel(const ui::Rect& frame, double fontSize) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::systemFontOfSize(fontSize));
  label->setTextColor(ui::Color::whiteColor());
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setAdjustsFontSizeToFitWidth(true);
  return label;
}

}  // namespace

TVLOpenCreditPopView::TVLOpenCreditPopView(const ui::Rect& frame) : ui::View(frame) {
  loadSubview();
}

void TVLOpenCreditPopView::loadSubview() {
  // Every vertical position derives from the width, so the layout assumes the square frame that
  // showNumberOfCreditValue gives.
  double side = bounds().width();
  setBackgroundColor(ui::Color::colorWithWhite(0, 0.52));
  layer().setCornerRadius(4);
  setClipsToBounds(true);
  // Stays hidden until the show animation reveals it.
  setHidden(true);

  // The backdrop is made here but added to the window by showNumberOfCreditValue, not to this
  // view, so it can cover the whole screen.
  backgroundView_ = std::make_shared<ui::View>(ui::Screen::mainScreen().bounds());
  backgroundView_->setBackgroundColor(ui::Color::blackColor());
  backgroundView_->setAlpha(0);

  mainTitleLable_ = whiteLabel(ui::Rect(0, 19, side, 20), 16);
  // Placed below the title's 19-point top and 20-point height plus a 28-point gap, which puts its
  // top at 67.
  subTitleLable_ = whiteLabel(ui::Rect(0, 19 + 20 + 28, side, 30), 25);
  // The coin sits 21 points under the subtitle: 67 + 30 + 21 = 118.
  double coinTop = subTitleLable_->frame().maxY() + 21;
  coinImageView_ = std::make_shared<ui::ImageView>(ui::Rect((side - 49) / 2, coinTop, 49, 48));
  coinImageView_->setImage(ui::Image::imageNamed("firstShow_Coin"));
  // On a 375-point screen the side is 212, so the bottom line's top is 187.
  bottomTitleLable_ = whiteLabel(ui::Rect(0, side - 25, side, 13), 12);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           mainTitleLable_, subTitleLable_, coinImageView_, bottomTitleLable_}) {
    addSubview(view);
  }
}

void TVLOpenCreditPopView::showNumberOfCreditValue(const std::string& amount, long type) {
  std::shared_ptr<ui::Window> window = ui::Application::sharedApplication().keyWindow();
  // Without a key window no pop-up is shown.
  if (!window) return;
  // For example, a screen 375 points wide gives 212 and one 414 wide gives about 234.
  double side = ui::Screen::mainScreen().bounds().width() * 212 / 375;
  auto popView = std::make_shared<TVLOpenCreditPopView>(ui::Rect(0, 0, side, side));
  AwardTexts texts = awardTexts(type);
  popView->subTitleLable()->setText(base::format("Tamblet + %@", amount));
  popView->mainTitleLable()->setText(texts.title);
  popView->bottomTitleLable()->setText(texts.bottom);
  std::shared_ptr<ui::View> backdrop = popView->backgroundView();
  // The backdrop goes first so that it lies beneath the pop-up.
  window->addSubview(backdrop);
  window->addSubview(popView);
  popView->setCenter(window->bounds().center());
  // It starts at half size so that the animation grows it to full size.
  popView->setTransform(ui::AffineTransform::makeScale(0.5, 0.5));
  ui::View::animateWithDuration(0.1, [&] {
    popView->setHidden(false);
    popView->setTransform(ui::AffineTransform::identity());
    backdrop->setAlpha(0.3);
  });
  // Hidden views would pile up on the window, so they leave it when hidden.
  base::RunLoop::main().postDelayed(kShownSeconds, [popView, backdrop] {
    popView->removeFromSuperview();
    backdrop->removeFromSuperview();
  });
}
