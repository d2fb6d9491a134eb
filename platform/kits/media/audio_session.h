// The process's audio session: its category and whether it is active. The stand-in has no other
// audio to interrupt; it keeps the state and counts the deactivations that notified other audio,
// for tests. Thread-safe.
#pragma once

#include <mutex>
#include <string>

namespace kits {

inline constexpr const char* kAudioSessionCategoryAmbient = "ambient";
inline constexpr const char* kAudioSessionCategorySoloAmbient = "soloAmbient";
inline constexpr const char* kAudioSessionCategoryPlayback = "playback";

// Options of setActive; combine with |.
inline constexpr unsigned kAudioSessionSetActiveOptionNotifyOthersOnDeactivation = 1;

class AudioSession {
 public:
  static AudioSession& sharedInstance();

  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;

  // False (and no change) for a category the session does not know.
  bool setCategory(const std::string& category);
  std::string category() const;
  bool setActive(bool active, unsigned options = 0);
  bool isActive() const;
  // How many deactivations asked to notify other audio since the last relaunch.
  int notifiedDeactivations() const;

 private:
  AudioSession() = default;

  mutable std::mutex mu_;
  std::string category_ = kAudioSessionCategorySoloAmbient;
  bool active_ = false;
  int notified_ = 0;
};

}  // namespace kits
