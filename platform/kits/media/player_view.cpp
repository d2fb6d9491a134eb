/*
 * Shows the current item's still image in an image view that fills the player view, with the video
 * gravity mapped to that image view's content mode.
 */
#include "platform/kits/media/player_view.h"

namespace kits {
namespace {

ui::ContentMode contentModeFor(VideoGravity gravity) {
  switch (gravity) {
    case VideoGravity::kResizeAspect:
      return ui::ContentMode::ScaleAspectFit;
    case VideoGravity::kResizeAspectFill:
      return ui::ContentMode::ScaleAspectFill;
    case VideoGravity::kResize:
      break;
  }
  // kResize, like any value not listed, stretches to fill.
  return ui::ContentMode::ScaleToFill;
}

}  // namespace

PlayerView::PlayerView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(ui::Color::blackColor());
  setClipsToBounds(true);
  still_ = std::make_shared<ui::ImageView>(bounds());
  // Autoresizing keeps the still filling the view as its bounds change.
  still_->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                              ui::ViewAutoresizingFlexibleHeight);
  still_->setContentMode(contentModeFor(gravity_));
}

void PlayerView::setPlayer(std::shared_ptr<Player> player) {
  player_ = std::move(player);
  // The still view is added on the first setPlayer only; a null player clears its image.
  if (!still_->superview()) addSubview(still_);
  still_->setImage(player_ ? player_->currentItem()->asset()->stillImage() : nullptr);
}

void PlayerView::setVideoGravity(VideoGravity gravity) {
  gravity_ = gravity;
  still_->setContentMode(contentModeFor(gravity));
}

}  // namespace kits
