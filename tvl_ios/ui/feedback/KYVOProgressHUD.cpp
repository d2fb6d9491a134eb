/*
 * A translucent cover that plays cat frames above a text line, with class helpers that find, show
 * and hide such covers among a view's subviews. show raises alpha and starts the frames; hide
 * fades to 0.02 and then calls finish, which sets alpha to 0, stops the frames and may take the
 * HUD out of its superview. A generation counter, bumped by show and finish, makes a stale
 * fade-out completion do nothing. One timer carries any delayed hide.
 */
#include "tvl_ios/ui/feedback/KYVOProgressHUD.h"

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/text/font.h"

namespace {

constexpr int kCatFrames = 5;
constexpr double kFramesPerSecond = 20;

// Loads kyvohud_cat01.png to kyvohud_cat05.png in order; a name with no image is skipped, so the
// list may be shorter or even empty.
std::vector<std::shared_ptr<ui::Image>> catFrames() {
  std::vector<std::shared_ptr<ui::Image>> frames;
  for (int i = 1; i <= kCatFrames; ++i) {
    if (auto image = ui::Image::imageNamed(base::format("kyvohud_cat%02d.png", i))) {
      frames.push_back(std::move(image));
    }
  }
  return frames;
}

}  // namespace

KYVOProgressHUD::KYVOProgressHUD(const ui::View& view) : ui::View(view.bounds()) {
  ui::Rect bounds = view.bounds();
  setAutoresizingMask(
      ui::ViewAutoresizingFlexibleLeftMargin | ui::ViewAutoresizingFlexibleRightMargin |
      ui::ViewAutoresizingFlexibleTopMargin | ui::ViewAutoresizingFlexibleBottomMargin);
  setOpaque(false);
  setBackgroundColor(ui::Color::blackColor());
  setAlpha(0.7);
  // A 100 by 104 image view centred in the covered bounds; on 320 by 480 it sits at (110, 188).
  indicatorsImgV_ = std::make_shared<ui::ImageView>(
      ui::Rect((bounds.width() - 100) / 2, (bounds.height() - 104) / 2, 100, 104));
  addSubview(indicatorsImgV_);
  label_ = std::make_shared<ui::Label>(
      ui::Rect(20, (bounds.height() - 139) / 2 + 119, bounds.width() - 40, 20));
  label_->setBackgroundColor(ui::Color::clearColor());
  label_->setTextAlignment(ui::TextAlignment::Center);
  label_->setTextColor(ui::Color(0, 0, 16 / 255.0, 1));
  label_->setFont(ui::Font::systemFontOfSize(14));
  addSubview(label_);
  setIndicatorImgs(catFrames());
}

KYVOProgressHUD::~KYVOProgressHUD() {
  if (hideTimer_) hideTimer_->invalidate();
}

const std::vector<std::shared_ptr<ui::Image>>& KYVOProgressHUD::indicatorImgs() const {
  return indicatorsImgV_->animationImages();
}

void KYVOProgressHUD::setIndicatorImgs(std::vector<std::shared_ptr<ui::Image>> images) {
  // Each frame shows for 1/20 s: five frames make a 0.25 s cycle, and an empty list gives 0.
  double duration = static_cast<double>(images.size()) / kFramesPerSecond;
  indicatorsImgV_->setAnimationImages(std::move(images));
  indicatorsImgV_->setAnimationDuration(duration);
  indicatorsImgV_->setAnimationRepeatCount(0);
}

// --- Finding HUDs ---

std::shared_ptr<KYVOProgressHUD> KYVOProgressHUD::showHUDAddedTo(
    const std::shared_ptr<ui::View>& view, bool animated) {
  if (!view) return nullptr;
  auto hud = std::make_shared<KYVOProgressHUD>(*view);
  view->addSubview(hud);
  hud->show(animated);
  return hud;
}

std::shared_ptr<KYVOProgressHUD> KYVOProgressHUD::HUDForView(const ui::View& view) {
  auto huds = allHUDsForView(view);
  // Subviews keep their adding order, so the last match is the HUD added most recently.
  return huds.empty() ? nullptr : huds.back();
}

std::vector<std::shared_ptr<KYVOProgressHUD>> KYVOProgressHUD::allHUDsForView(
    const ui::View& view) {
  std::vector<std::shared_ptr<KYVOProgressHUD>> huds;
  for (const auto& sub : view.subviews()) {
    if (auto hud = std::dynamic_pointer_cast<KYVOProgressHUD>(sub)) huds.push_back(hud);
  }
  return huds;
}

bool KYVOProgressHUD::hideHUDForView(const ui::View& view, bool animated) {
  auto hud = HUDForView(view);
  if (!hud) return false;
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(animated);
  return true;
}

size_t KYVOProgressHUD::hideAllHUDsForView(const ui::View& view, bool animated) {
  auto huds = allHUDsForView(view);
  for (const auto& hud : huds) {
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
  }
  return huds.size();
}

// --- Showing and hiding ---

void KYVOProgressHUD::show(bool animated) {
  // Makes any fade-out still running stale, so its completion will not finish a HUD that was just
  // shown again.
  ++generation_;
  shown_ = true;
  showStarted_ = base::now();
  if (animated) {
    View::animateWithDuration(kAnimationDuration, [&] { setAlpha(1); });
  } else {
    setAlpha(1);
  }
  indicatorsImgV_->startAnimating();
}

void KYVOProgressHUD::hide(bool animated) {
  std::shared_ptr<KYVOProgressHUD> hud = std::static_pointer_cast<KYVOProgressHUD>(sharedView());
  // Finishes at once without animation, when not shown, or when no shared_ptr holds the HUD, since
  // the completion needs a strong owner.
  if (!animated || !shown_ || !hud) return finish();
  unsigned long generation = generation_;
  View::animateWithDuration(
      kAnimationDuration, [&] { setAlpha(0.02); },
      [hud, generation](bool) {
        if (hud->generation_ == generation) hud->finish();
      });
}

void KYVOProgressHUD::hide(bool animated, double delay) {
  if (hideTimer_) hideTimer_->invalidate();
  // The weak pointer lets a pending delay not keep the HUD alive; with no shared owner it is empty
  // and the timer does nothing.
  std::weak_ptr<KYVOProgressHUD> weak = std::static_pointer_cast<KYVOProgressHUD>(sharedView());
  hideTimer_ = base::Timer::scheduled(delay, false, [weak, animated](base::Timer&) {
    if (auto hud = weak.lock()) {
      // Cleared before hide, so finish does not invalidate the timer that is running this
      // callback.
      hud->hideTimer_ = nullptr;
      hud->hide(animated);
    }
  });
}

void KYVOProgressHUD::finish() {
  ++generation_;
  if (hideTimer_) {
    hideTimer_->invalidate();
    hideTimer_ = nullptr;
  }
  shown_ = false;
  setAlpha(0);
  indicatorsImgV_->stopAnimating();
  // Holds the HUD to the end of finish, as removeFromSuperview may drop the superview's reference.
  std::shared_ptr<ui::View> keep = sharedView();
  if (removeOnHide_) removeFromSuperview();
}
