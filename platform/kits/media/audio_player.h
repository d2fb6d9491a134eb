// Plays a sound file (MP3). The stand-in makes no sound: playing lasts the file's duration on the
// installed clock, then the delegate hears that it finished. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/kits/media/media_error.h"

namespace kits {

class AudioPlayer;

class AudioPlayerDelegate {
 public:
  virtual ~AudioPlayerDelegate() = default;
  // Called on the main loop when a sound plays to its end (successfully) or cannot go on.
  virtual void audioPlayerDidFinishPlaying(AudioPlayer& player, bool successfully) {}
};

class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
 public:
  // Null, with *error set when given, for a file that is missing or holds no MPEG audio.
  static std::shared_ptr<AudioPlayer> createWithContentsOfFile(const std::string& path,
                                                               std::optional<Error>* error);

  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Held weakly.
  void setDelegate(std::weak_ptr<AudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }

  double duration() const { return duration_; }
  bool isPlaying() const { return playing_; }
  // Plays from the start; false when already playing.
  bool play();
  // Stops without telling the delegate.
  void stop();

 private:
  AudioPlayer(std::string path, double duration) : path_(std::move(path)), duration_(duration) {}
  void finish(uint64_t generation);

  std::string path_;
  double duration_;
  bool playing_ = false;
  uint64_t generation_ = 0;
  std::weak_ptr<AudioPlayerDelegate> delegate_;
};

}  // namespace kits
