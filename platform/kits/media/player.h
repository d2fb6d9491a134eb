// Plays one player item. Playing moves the item's playhead with the installed clock; when it
// reaches the end the item posts its end notification and the player does what
// actionAtItemEnd() says: kPause stops (rate 0); kNone leaves the rate alone and the playhead at
// the end until someone seeks (a looping caller seeks to zero and plays again); kAdvance has no
// next item, so it stops.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/kits/media/player_item.h"

namespace kits {

enum class PlayerActionAtItemEnd { kAdvance, kPause, kNone };

class Player : public std::enable_shared_from_this<Player> {
 public:
  // REQUIRES: item is not null and belongs to no other player.
  static std::shared_ptr<Player> playerWithPlayerItem(std::shared_ptr<PlayerItem> item);

  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  const std::shared_ptr<PlayerItem>& currentItem() const { return item_; }

  // 1 while playing, 0 while paused.
  double rate() const { return rate_; }
  void play();
  void pause();
  // The same as seeking the current item.
  void seekToTime(double seconds) { item_->seekToTime(seconds); }
  double currentTime() const { return item_->currentTime(); }

  PlayerActionAtItemEnd actionAtItemEnd() const { return actionAtItemEnd_; }
  void setActionAtItemEnd(PlayerActionAtItemEnd action) { actionAtItemEnd_ = action; }

 private:
  friend class PlayerItem;
  explicit Player(std::shared_ptr<PlayerItem> item) : item_(std::move(item)) {}

  // Plans the end of play from the playhead; drops the plans made before.
  void scheduleEnd();
  void reachEnd(uint64_t generation);

  std::shared_ptr<PlayerItem> item_;
  double rate_ = 0;
  PlayerActionAtItemEnd actionAtItemEnd_ = PlayerActionAtItemEnd::kPause;
  uint64_t generation_ = 0;
};

}  // namespace kits
