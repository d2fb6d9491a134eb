/*
 * Builds and shows the credit reward pop-up. loadSubview lays out the labels, the coin image and a
 * full-screen black backdrop at zero alpha, with the pop-up itself hidden. showNumberOfCreditValue
 * adds them, fills in the texts, centres the square on the key window and animates it in. A
 * delayed block removes both views after 1.8 seconds, and its capture of the pop-up keeps the
 * pop-up alive until then.
 */
#include "tvl_ios/account/shared/TVLOpenCreditPopView.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "platform/base/format.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"

namespace {

constexpr double kShownSeconds = 1.8;

// Kinds 0 and 2 have their own texts; 1 and any other number fall to the share texts.
std::pair<const char*, const char*> textsOfKind(int type) {
  if (type == 0) return {"恭喜你获得今日奖励", "每日登陆就可以获得奖励哦~"};
  if (type == 2) return {"恭喜你获得完善资料奖励", "新用户完善资料可获得奖励哦~"};
  return {"恭喜你获得分享奖励", "每日分享就可以获得奖励哦~"};
}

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

// The pop-up starts hidden, so nothing appears until the animation in showNumberOfCreditValue
// unhides it.
void TVLOpenCreditPopView::loadSubview() {
  setBackgroundColor(ui::Color(0, 0, 0, 0.52));
  layer().setCornerRadius(4);
  setClipsToBounds(true);
  setHidden(true);

  // The backdrop covers the whole screen and is not a subview of the pop-up; it is added to the
  // window next to the pop-up.
  backgroundView_ = std::make_shared<ui::View>(ui::Screen::mainScreen().bounds());
  backgroundView_->setBackgroundColor(ui::Color::blackColor());
  backgroundView_->setAlpha(0);

  double width = frame().size.width;
  mainTitleLable_ = whiteLabel(ui::Rect(0, 19, width, 20), 16);
  // The sub-title sits 28 points below the 20-point-high main title that starts at 19, so its top
  // is at 67.
  subTitleLable_ = whiteLabel(ui::Rect(0, 19 + 20 + 28, width, 30), 25);
  coinImageView_ = std::make_shared<ui::ImageView>(
      ui::Rect((width - 49) / 2, subTitleLable_->frame().maxY() + 21, 49, 48));
  coinImageView_->setImage(ui::Image::imageNamed("firstShow_Coin"));
  // The bottom line's top sits 25 points above the pop-up's bottom edge.
  bottomTitleLable_ = whiteLabel(ui::Rect(0, frame().size.height - 25, width, 13), 12);
}

void TVLOpenCreditPopView::showNumberOfCreditValue(const base::Value& credit, int type) {
  auto window = ui::Application::sharedApplication().keyWindow();
  if (!window) return;
  // The square's side is 212/375 of the screen width: 212 points on a 375-point-wide screen, about
  // 234 on a 414-point one.
  double side = ui::Screen::mainScreen().bounds().size.width * 212 / 375;
  auto popView = std::make_shared<TVLOpenCreditPopView>(ui::Rect(0, 0, side, side));
  popView->addSubview(popView->mainTitleLable_);
  popView->addSubview(popView->subTitleLable_);
  popView->addSubview(popView->coinImageView_);
  popView->addSubview(popView->bottomTitleLable_);
  popView->subTitleLable_->setText(base::format("Tamblet + %@", credit));
  auto [title, bottom] = textsOfKind(type);
  popView->mainTitleLable_->setText(title);
  popView->bottomTitleLable_->setText(bottom);

  window->addSubview(popView->backgroundView_);
  window->addSubview(popView);
  popView->setCenter(window->bounds().center());
  // The pop-up starts at half size. The 0.2-second animation back to identity makes it grow in,
  // while the 0.1-second one unhides it and raises the backdrop to 0.3 alpha.
  popView->setTransform(ui::AffineTransform::makeScale(0.5, 0.5));
  ui::View::animateWithDuration(0.1, [popView] {
    popView->setHidden(false);
    popView->backgroundView_->setAlpha(0.3);
  });
  ui::View::animateWithDuration(0.2, [popView] { popView->setTransform({}); });

  // Each call creates its own pop-up and its own delayed removal, so two rewards in a row show two
  // stacked pop-ups.
  base::dispatchAfter(kShownSeconds, [popView] {
    popView->setHidden(true);
    popView->backgroundView_->setHidden(true);
    popView->backgroundView_->removeFromSuperview();
    popView->removeFromSuperview();
  });
}
