/*
 * Draws a down-pointing arrow and owns a grey spinner for the plain header. stateDidChange runs
 * the base update first. It then hides the arrow while Refreshing, turns it half a circle while
 * Pulling, and starts or stops the spinner. layoutSubviews lays out the labels through the base
 * and adds the arrow and spinner on first layout. It centres both at one point left of the text,
 * or in the middle when no label is visible.
 */
#include "platform/kits/refresh/refresh_normal_header.h"

#include <numbers>

#include "platform/ui/drawing/graphics_context.h"

namespace kits {
namespace {

// Between the texts and the arrow or spinner.
constexpr double kRefreshNormalHeaderGap = 20;

// A grey arrow pointing down: a shaft and two barbs.
class ArrowView : public ui::View {
 public:
  // 15 wide and 40 tall; it takes no touches itself.
  ArrowView() : View(ui::Rect(0, 0, 15, 40)) {
    setOpaque(false);
    setBackgroundColor(ui::Color::clearColor());
    setUserInteractionEnabled(false);
  }

  void drawRect(ui::GraphicsContext& context, const ui::Rect& rect) const override {
    const ui::Color grey(0.55, 0.55, 0.55);
    double w = rect.width(), h = rect.height();
    context.fillRect(ui::Rect(w / 2 - 1, 0, 2, h - 1), grey);
    // Each barb is turned ±45° (a quarter turn halved) about the tip at the bottom centre and runs
    // 0.7 of the width up from it, so the two barbs open upward from the point.
    for (double turn : {0.5, -0.5}) {
      context.save();
      context.translate(w / 2, h - 1);
      context.concat(ui::AffineTransform::makeRotation(turn * std::numbers::pi / 2));
      context.fillRect(ui::Rect(-1, -w * 0.7, 2, w * 0.7), grey);
      context.restore();
    }
  }
};

}  // namespace

RefreshNormalHeader::RefreshNormalHeader() {
  arrow_ = std::make_shared<ArrowView>();
  spinner_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
}

std::shared_ptr<RefreshNormalHeader> RefreshNormalHeader::headerWithRefreshingBlock(Block block) {
  auto header = std::make_shared<RefreshNormalHeader>();
  header->setRefreshingBlock(std::move(block));
  return header;
}

void RefreshNormalHeader::layoutSubviews() {
  RefreshHeader::layoutSubviews();
  if (!partsAdded_) {
    partsAdded_ = true;
    addSubview(arrow_);
    addSubview(spinner_);
  }
  ui::Rect b = bounds();
  double text = textWidth();
  // Example: width 320, text 150 and arrow 15 give x = 160 - 75 - 20 - 7.5 = 57.5, so the arrow's
  // right edge sits 20 left of the text.
  double x = text > 0 ? b.midX() - text / 2 - kRefreshNormalHeaderGap - arrow_->bounds().width() / 2
                      : b.midX();
  arrow_->setCenter(ui::Point{x, b.midY()});
  spinner_->setCenter(ui::Point{x, b.midY()});
}

void RefreshNormalHeader::stateDidChange(RefreshState old) {
  RefreshHeader::stateDidChange(old);
  bool refreshing = state() == RefreshState::Refreshing;
  arrow_->setHidden(refreshing);
  // A half turn makes the down arrow point up while Pulling; any other state sets it back.
  arrow_->setTransform(state() == RefreshState::Pulling
                           ? ui::AffineTransform::makeRotation(std::numbers::pi)
                           : ui::AffineTransform::identity());
  if (refreshing) {
    spinner_->startAnimating();
  } else {
    spinner_->stopAnimating();
  }
}

}  // namespace kits
