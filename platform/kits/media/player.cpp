/*
 * Drives a PlayerItem's playhead: play and pause start and stop it, and scheduleEnd sets a clock
 * timer for the time left whose reachEnd acts only if generation_ is unchanged. Because pause and
 * scheduleEnd each bump generation_, older timers are dropped.
 */
#include "platform/kits/media/player.h"

#include "platform/base/clock.h"
#include "platform/base/notification_center.h"
#include "platform/base/run_loop.h"

namespace kits {

std::shared_ptr<Player> Player::playerWithPlayerItem(std::shared_ptr<PlayerItem> item) {
  std::shared_ptr<Player> player(new Player(std::move(item)));
  // The item's weak back-pointer lets seekToTime on the item reschedule this player's end.
  player->item_->player_ = player;
  return player;
}

void Player::play() {
  if (item_->status() == PlayerItemStatus::kFailed) {
    base::dispatchMain([item = item_] {
      base::NotificationCenter::defaultCenter().postNotificationName(
          kPlayerItemFailedToPlayToEndTimeNotification, item);
    });
    return;
  }
  if (rate_ != 0) return;
  rate_ = 1;
  item_->setRunning(true);
  scheduleEnd();
}

void Player::pause() {
  rate_ = 0;
  ++generation_;
  item_->setRunning(false);
}

void Player::scheduleEnd() {
  uint64_t generation = ++generation_;
  // A duration of 10 with the playhead at 4 fires after 6 seconds.
  double left = item_->duration() - item_->currentTime();
  if (rate_ == 0 || left <= 0) return;  // paused, or resting at the end
  // Holds the player weakly, so a pending timer does not keep it alive.
  base::dispatchAfter(left, [weak = weak_from_this(), generation] {
    if (auto player = weak.lock()) player->reachEnd(generation);
  });
}

void Player::reachEnd(uint64_t generation) {
  if (generation != generation_) return;
  item_->setRunning(false);
  item_->position_ = item_->duration();
  // With kNone the rate stays 1, so an observer that seeks to zero starts playing again through
  // seekToTime.
  if (actionAtItemEnd_ != PlayerActionAtItemEnd::kNone) rate_ = 0;
  // Observers may seek and play again from inside the post; keep the item alive meanwhile.
  std::shared_ptr<PlayerItem> item = item_;
  base::NotificationCenter::defaultCenter().postNotificationName(
      kPlayerItemDidPlayToEndTimeNotification, item);
}

}  // namespace kits
