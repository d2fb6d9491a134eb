// Finds out whether the ringer switch is on mute. The answer comes later, on the main loop, to
// the delegate (a detector on the phone times a short silent sound). The simulated switch is the
// "media.muted" setting. Main thread only.
#pragma once

#include <memory>

namespace kits {

class MuteSwitchDetectorDelegate {
 public:
  virtual ~MuteSwitchDetectorDelegate() = default;
  virtual void isMuted(bool muted) = 0;
};

class MuteSwitchDetector {
 public:
  static MuteSwitchDetector& shared();

  MuteSwitchDetector(const MuteSwitchDetector&) = delete;
  MuteSwitchDetector& operator=(const MuteSwitchDetector&) = delete;

  // Held weakly; each detection answers the delegate set when it answers.
  void setDelegate(std::weak_ptr<MuteSwitchDetectorDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  // Reads the switch and answers on a later turn of the main loop.
  void detectMuteSwitch();

 private:
  MuteSwitchDetector() = default;

  std::weak_ptr<MuteSwitchDetectorDelegate> delegate_;
};

}  // namespace kits
