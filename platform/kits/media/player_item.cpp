/*
 * Keeps the playhead as a position plus the monotonic time it started moving, so reading it needs
 * no timer; Player starts and stops the movement through setRunning.
 */
#include "platform/kits/media/player_item.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/kits/media/player.h"

namespace kits {

std::shared_ptr<PlayerItem> PlayerItem::playerItemWithAsset(std::shared_ptr<VideoAsset> asset) {
  return std::shared_ptr<PlayerItem>(new PlayerItem(std::move(asset)));
}

double PlayerItem::currentTime() const {
  double at = position_;
  // Position 3, running since 100 and now 105.5 give 8.5, which a duration of 6 clamps to 6.
  if (runningSince_) at += base::monotonicNow() - *runningSince_;
  return std::clamp(at, 0.0, duration());
}

void PlayerItem::seekToTime(double seconds) {
  position_ = std::clamp(seconds, 0.0, duration());
  runningSince_.reset();
  auto player = player_.lock();
  if (player && player->rate() != 0 && status() == PlayerItemStatus::kReadyToPlay) {
    runningSince_ = base::monotonicNow();
    player->scheduleEnd();
  }
}

void PlayerItem::setRunning(bool running) {
  // Folds the elapsed time into position_ first, so none is lost or counted twice.
  position_ = currentTime();
  runningSince_.reset();
  if (running) runningSince_ = base::monotonicNow();
}

}  // namespace kits
