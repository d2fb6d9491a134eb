/*
 * Reports the simulated mute switch through a process-wide detector whose delegate is cleared by
 * the reset callback handed to base::processWide.
 */
#include "platform/kits/media/mute_switch_detector.h"

#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"

namespace kits {

MuteSwitchDetector& MuteSwitchDetector::shared() {
  static MuteSwitchDetector& instance =
      base::processWide(new MuteSwitchDetector, [](auto& detector) { detector.delegate_.reset(); });
  return instance;
}

void MuteSwitchDetector::detectMuteSwitch() {
  bool muted = base::Settings::shared().flag("media.muted");
  // The setting is read now, but the delegate is looked up only when the answer runs.
  base::dispatchMain([this, muted] {
    if (auto delegate = delegate_.lock()) delegate->isMuted(muted);
  });
}

}  // namespace kits
