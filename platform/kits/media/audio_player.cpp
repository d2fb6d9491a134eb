/*
 * Loads a sound file only far enough to learn its duration, then simulates playback with a timer
 * on the run loop. Each play or stop bumps generation_, so a finish scheduled by an earlier play
 * is ignored.
 */
#include "platform/kits/media/audio_player.h"

#include <filesystem>

#include "platform/base/run_loop.h"
#include "platform/kits/media/media_file.h"

namespace kits {

std::shared_ptr<AudioPlayer> AudioPlayer::createWithContentsOfFile(const std::string& path,
                                                                   std::optional<Error>* error) {
  std::error_code ec;
  // A path that is not a regular file reports kFileNotFound. A file with no positive duration
  // reports kUnreadable.
  MediaErrorCode code = MediaErrorCode::kFileNotFound;
  if (std::filesystem::is_regular_file(path, ec)) {
    std::optional<double> duration = internal::mp3Duration(path);
    if (duration && *duration > 0) {
      // On success the caller's error is cleared, so a stale error never survives a successful
      // load.
      if (error) error->reset();
      return std::shared_ptr<AudioPlayer>(new AudioPlayer(path, *duration));
    }
    code = MediaErrorCode::kUnreadable;
  }
  if (error) {
    *error = Error{kMediaErrorDomain, static_cast<int>(code), "cannot play the sound at " + path};
  }
  return nullptr;
}

bool AudioPlayer::play() {
  if (playing_) return false;
  playing_ = true;
  // For example, play (1), stop (2), play (3): the first timer fires carrying 1, which does not
  // equal 3, so it does nothing.
  uint64_t generation = ++generation_;
  // The timer holds the player weakly, so a player destroyed before the timer fires gets no
  // callback.
  base::dispatchAfter(duration_, [weak = weak_from_this(), generation] {
    if (auto player = weak.lock()) player->finish(generation);
  });
  return true;
}

void AudioPlayer::stop() {
  playing_ = false;
  ++generation_;
}

void AudioPlayer::finish(uint64_t generation) {
  // The delegate hears about the finish only from the current play and only while it is still
  // playing.
  if (generation != generation_ || !playing_) return;
  playing_ = false;
  if (auto delegate = delegate_.lock()) delegate->audioPlayerDidFinishPlaying(*this, true);
}

}  // namespace kits
