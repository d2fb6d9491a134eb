// One movie in a player: the asset, whether it can play, and the playhead. The playhead moves
// with the installed clock while its player plays, so a test that advances a manual clock sees
// the movie reach its end.
//
// Notifications, posted on the main loop through base::NotificationCenter with the item as
// object: kPlayerItemDidPlayToEndTimeNotification each time the playhead reaches the end;
// kPlayerItemFailedToPlayToEndTimeNotification when a player is told to play an item whose
// asset cannot play (so the caller can go on without the movie).
//
// Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "platform/kits/media/video_asset.h"

namespace kits {

inline constexpr const char* kPlayerItemDidPlayToEndTimeNotification =
    "PlayerItemDidPlayToEndTimeNotification";
inline constexpr const char* kPlayerItemFailedToPlayToEndTimeNotification =
    "PlayerItemFailedToPlayToEndTimeNotification";

enum class PlayerItemStatus { kReadyToPlay, kFailed };

class Player;

class PlayerItem {
 public:
  // REQUIRES: asset is not null.
  static std::shared_ptr<PlayerItem> playerItemWithAsset(std::shared_ptr<VideoAsset> asset);

  PlayerItem(const PlayerItem&) = delete;
  PlayerItem& operator=(const PlayerItem&) = delete;

  const std::shared_ptr<VideoAsset>& asset() const { return asset_; }
  PlayerItemStatus status() const {
    return asset_->isPlayable() ? PlayerItemStatus::kReadyToPlay : PlayerItemStatus::kFailed;
  }
  const std::optional<Error>& error() const { return asset_->error(); }
  double duration() const { return asset_->duration(); }

  // Seconds from the start, never past the end.
  double currentTime() const;
  // Moves the playhead (clamped to the movie); a playing player goes on from there.
  void seekToTime(double seconds);

 private:
  friend class Player;
  explicit PlayerItem(std::shared_ptr<VideoAsset> asset) : asset_(std::move(asset)) {}

  // Starts or stops the playhead moving with the clock.
  void setRunning(bool running);

  std::shared_ptr<VideoAsset> asset_;
  std::weak_ptr<Player> player_;
  double position_ = 0;                 // where the playhead was at runningSince_
  std::optional<double> runningSince_;  // monotonic seconds, while moving
};

}  // namespace kits
