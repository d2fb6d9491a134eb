/*
 * Keeps one process-wide audio session whose category, active flag and notify count sit behind a
 * single mutex, so every getter and setter locks before touching them; callers reach it only
 * through sharedInstance.
 */
#include "platform/kits/media/audio_session.h"

#include "platform/base/process_wide.h"

namespace kits {

AudioSession& AudioSession::sharedInstance() {
  // The callback handed to base::processWide puts each field back to its starting value, under the
  // lock.
  static AudioSession& instance = base::processWide(new AudioSession, [](auto& session) {
    std::lock_guard lock(session.mu_);
    session.category_ = kAudioSessionCategorySoloAmbient;
    session.active_ = false;
    session.notified_ = 0;
  });
  return instance;
}

bool AudioSession::setCategory(const std::string& category) {
  if (category != kAudioSessionCategoryAmbient && category != kAudioSessionCategorySoloAmbient &&
      category != kAudioSessionCategoryPlayback) {
    return false;
  }
  std::lock_guard lock(mu_);
  category_ = category;
  return true;
}

std::string AudioSession::category() const {
  std::lock_guard lock(mu_);
  return category_;
}

bool AudioSession::setActive(bool active, unsigned options) {
  std::lock_guard lock(mu_);
  // Only deactivations carrying the notify option count: setActive(false,
  // kAudioSessionSetActiveOptionNotifyOthersOnDeactivation) twice gives 2, while activating with
  // the option adds nothing.
  if (!active && (options & kAudioSessionSetActiveOptionNotifyOthersOnDeactivation)) ++notified_;
  active_ = active;
  return true;
}

bool AudioSession::isActive() const {
  std::lock_guard lock(mu_);
  return active_;
}

int AudioSession::notifiedDeactivations() const {
  std::lock_guard lock(mu_);
  return notified_;
}

}  // namespace kits
