/*
 * The HUD's bezel, label and spinner are built once in setUp, added to the HUD only once it is
 * owned by a shared_ptr, and laid out in layoutSubviews after each property change. show and hide
 * drive a fade, and done ends every hide. A generation counter, bumped by show and done, lets a
 * fade-out's completion tell whether it is still current. Static helpers find and hide the HUDs
 * among a view's subviews.
 */
#include "platform/kits/hud/progress_hud.h"

#include <algorithm>

#include "platform/kits/hud/shown_record.h"

namespace kits {
namespace {

// Between the indicator (or custom view) and the label.
constexpr double kPadding = 4;

}  // namespace

ProgressHUD::ProgressHUD(const ui::View& view) : ProgressHUD(view.bounds()) {}

ProgressHUD::ProgressHUD(const ui::Rect& frame) : View(frame) {
  setUp();
}

ProgressHUD::~ProgressHUD() {
  if (hideTimer_) hideTimer_->invalidate();
}

void ProgressHUD::setUp() {
  setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth | ui::ViewAutoresizingFlexibleHeight);
  setOpaque(false);
  setBackgroundColor(ui::Color::clearColor());
  setAlpha(0);
  // Starts transparent and hidden until show. The parts are made here but added by ensureParts.
  setHidden(true);
  bezel_ = std::make_shared<ui::View>();
  bezel_->setBackgroundColor(ui::Color(0, 0, 0, opacity_));
  bezel_->layer().setCornerRadius(10);
  bezel_->setUserInteractionEnabled(false);
  label_ = std::make_shared<ui::Label>();
  label_->setFont(ui::Font::boldSystemFontOfSize(16));
  label_->setTextColor(ui::Color::whiteColor());
  label_->setTextAlignment(ui::TextAlignment::Center);
  indicator_ =
      std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
  indicator_->setHidesWhenStopped(false);
}

void ProgressHUD::ensureParts() {
  // Waits until the HUD is owned by a shared_ptr (sharedView non-null), since show and
  // layoutSubviews both call it. partsAdded_ makes it run once, and a custom view set earlier is
  // added here.
  if (partsAdded_ || !sharedView()) return;
  partsAdded_ = true;
  addSubview(bezel_);
  bezel_->addSubview(indicator_);
  bezel_->addSubview(label_);
  if (customView_) bezel_->addSubview(customView_);
}

std::shared_ptr<ProgressHUD> ProgressHUD::self() {
  return std::static_pointer_cast<ProgressHUD>(sharedView());
}

// --- Finding HUDs ---

std::shared_ptr<ProgressHUD> ProgressHUD::showHUDAddedTo(const std::shared_ptr<ui::View>& view,
                                                         bool animated) {
  if (!view) return nullptr;
  auto hud = std::make_shared<ProgressHUD>(*view);
  view->addSubview(hud);
  hud->show(animated);
  return hud;
}

std::vector<std::shared_ptr<ProgressHUD>> ProgressHUD::allHUDsForView(const ui::View& view) {
  std::vector<std::shared_ptr<ProgressHUD>> huds;
  for (const auto& subview : view.subviews()) {
    if (auto hud = std::dynamic_pointer_cast<ProgressHUD>(subview)) huds.push_back(hud);
  }
  return huds;
}

std::shared_ptr<ProgressHUD> ProgressHUD::HUDForView(const ui::View& view) {
  auto huds = allHUDsForView(view);
  // The last subview in order is the HUD added last.
  return huds.empty() ? nullptr : huds.back();
}

bool ProgressHUD::hideHUDForView(const ui::View& view, bool animated) {
  std::shared_ptr<ProgressHUD> hud = HUDForView(view);
  if (!hud) return false;
  hud->setRemoveFromSuperViewOnHide(true);
  hud->hide(animated);
  return true;
}

size_t ProgressHUD::hideAllHUDsForView(const ui::View& view, bool animated) {
  auto huds = allHUDsForView(view);
  for (const auto& hud : huds) {
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
  }
  return huds.size();
}

// --- Properties ---

void ProgressHUD::setMode(ProgressHUDMode mode) {
  mode_ = mode;
  setNeedsLayout();
}

void ProgressHUD::setLabelText(const std::string& text) {
  label_->setText(text);
  setNeedsLayout();
}

void ProgressHUD::setLabelFont(const ui::Font& font) {
  label_->setFont(font);
  setNeedsLayout();
}

void ProgressHUD::setCustomView(std::shared_ptr<ui::View> view) {
  if (customView_) customView_->removeFromSuperview();
  customView_ = std::move(view);
  // Before ensureParts has run, the new view waits and is added there.
  if (customView_ && partsAdded_) bezel_->addSubview(customView_);
  setNeedsLayout();
}

void ProgressHUD::setMargin(double margin) {
  margin_ = std::max(0.0, margin);
  setNeedsLayout();
}

void ProgressHUD::setXOffset(double offset) {
  xOffset_ = offset;
  setNeedsLayout();
}

void ProgressHUD::setYOffset(double offset) {
  yOffset_ = offset;
  setNeedsLayout();
}

void ProgressHUD::setMinSize(ui::Size size) {
  minSize_ = size;
  setNeedsLayout();
}

void ProgressHUD::setOpacity(double opacity) {
  opacity_ = std::clamp(opacity, 0.0, 1.0);
  // Applied at once, since layoutSubviews does not set the colour.
  bezel_->setBackgroundColor(ui::Color(0, 0, 0, opacity_));
}

// --- Showing and hiding ---

void ProgressHUD::show(bool animated) {
  std::shared_ptr<ProgressHUD> hud = self();
  // Without shared ownership, show does nothing.
  if (!hud) return;
  ensureParts();
  // Makes a fade-out still running from an earlier hide stale, so its completion does not end this
  // showing. A pending delayed hide is not cancelled here.
  ++generation_;
  shown_ = true;
  setHidden(false);
  layoutSubviews();
  if (mode_ == ProgressHUDMode::Indeterminate) indicator_->startAnimating();
  detail::noteHUDShown(hud);
  if (animated) {
    setAlpha(0);
    View::animateWithDuration(kAnimationDuration, [&] { setAlpha(1); });
  } else {
    setAlpha(1);
  }
}

void ProgressHUD::hide(bool animated) {
  if (hideTimer_) {
    hideTimer_->invalidate();
    hideTimer_ = nullptr;
  }
  std::shared_ptr<ProgressHUD> hud = self();
  // If the HUD is not shown, done still runs for a shared HUD to hide it and remove it when asked,
  // but it tells no delegate.
  if (!hud || !shown_) {
    if (hud) done();
    return;
  }
  if (!animated) {
    done();
    return;
  }
  unsigned long generation = generation_;
  View::animateWithDuration(
      kAnimationDuration, [&] { setAlpha(0.02); },
      [hud, generation](bool) {
        if (hud->generation_ == generation) hud->done();
      });
}

void ProgressHUD::hide(bool animated, double delay) {
  if (hideTimer_) hideTimer_->invalidate();
  std::weak_ptr<ProgressHUD> weak = self();
  // Held weakly: a HUD nobody holds any more has nothing left to hide.
  hideTimer_ = base::Timer::scheduled(delay, false, [weak, animated](base::Timer&) {
    if (auto hud = weak.lock()) {
      // Cleared first so that hide does not invalidate the timer that is firing.
      hud->hideTimer_ = nullptr;
      hud->hide(animated);
    }
  });
}

void ProgressHUD::done() {
  ++generation_;
  if (hideTimer_) {
    hideTimer_->invalidate();
    hideTimer_ = nullptr;
  }
  bool wasShown = shown_;
  shown_ = false;
  indicator_->stopAnimating();
  setAlpha(0);
  setHidden(true);
  // Holds the HUD so that removing it from its superview, which may drop the last owner, does not
  // destroy it before the delegate is told.
  std::shared_ptr<ProgressHUD> keep = self();
  if (removeOnHide_) removeFromSuperview();
  if (!wasShown) return;
  if (auto d = delegate()) d->hudWasHidden(*this);
}

// --- Layout ---

void ProgressHUD::layoutSubviews() {
  ensureParts();
  ui::Rect b = bounds();
  // Leaves room for the label plus two margins inside the box and a margin outside on each side. A
  // width of 320 with margin 20 gives 240, so the box is at most 280.
  double maxWidth = std::max(0.0, b.width() - 4 * margin_);

  std::shared_ptr<ui::View> top;
  if (mode_ == ProgressHUDMode::Indeterminate) top = indicator_;
  // Text mode, or CustomView mode without a view, leaves top null, so only the label shows.
  if (mode_ == ProgressHUDMode::CustomView) top = customView_;
  indicator_->setHidden(top != indicator_);
  if (customView_) customView_->setHidden(top != customView_);
  // Uses the top view's current size, so a custom view must already be sized.
  ui::Size topSize = top ? top->bounds().size : ui::Size{};

  ui::Size labelSize;
  if (!label_->text().empty()) {
    labelSize = label_->sizeThatFits(ui::Size{0, 0});
    labelSize.width = std::min(labelSize.width, maxWidth);
  }
  label_->setHidden(label_->text().empty());

  double gap = top && labelSize.height > 0 ? kPadding : 0;
  // For example, top 40x40 and label 100x20 give a gap of 4 and content of 100x64. With margin 20
  // the box is 140x104, then raised to minSize.
  ui::Size total{std::max(topSize.width, labelSize.width), topSize.height + gap + labelSize.height};
  total.width = std::max(total.width + 2 * margin_, minSize_.width);
  total.height = std::max(total.height + 2 * margin_, minSize_.height);

  ui::Point centre{b.midX() + xOffset_, b.midY() + yOffset_};
  bezel_->setFrame(
      ui::Rect(centre.x - total.width / 2, centre.y - total.height / 2, total.width, total.height));
  // Centres the content vertically when minSize has made the box taller.
  double y = (total.height - (topSize.height + gap + labelSize.height)) / 2;
  if (top) {
    top->setFrame(ui::Rect((total.width - topSize.width) / 2, y, topSize.width, topSize.height));
    y += topSize.height + gap;
  }
  label_->setFrame(
      ui::Rect((total.width - labelSize.width) / 2, y, labelSize.width, labelSize.height));
}

}  // namespace kits
