#include "platform/kits/media/mute_switch_detector.h"

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/testing.h"

namespace kits {

MuteSwitchDetector& MuteSwitchDetector::shared() {
  static MuteSwitchDetector* instance = [] {
    auto* detector = new MuteSwitchDetector;
    base::testing::registerRelaunchHook([detector] { detector->delegate_.reset(); });
    return detector;
  }();
  return *instance;
}

void MuteSwitchDetector::detectMuteSwitch() {
  bool muted = base::Settings::shared().flag("media.muted");
  base::dispatchMain([this, muted] {
    if (auto delegate = delegate_.lock()) delegate->isMuted(muted);
  });
}

}  // namespace kits
