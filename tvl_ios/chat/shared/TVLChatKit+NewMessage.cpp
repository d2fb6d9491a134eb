// The alert on new messages: the new-message sound through the mute-switch probe and the audio
// session, and vibration, as the user's switches say at the moment the messages arrive.
#include <optional>

#include "platform/base/bundle.h"
#include "platform/kits/media/audio_session.h"
#include "platform/kits/media/system_sound.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/shared/TVLNewMessageSettings.h"

namespace {

// Deactivates the audio session with the option that notifies other apps' audio, so they can
// resume.
void endAudioSession() {
  kits::AudioSession::sharedInstance().setActive(
      false, kits::kAudioSessionSetActiveOptionNotifyOthersOnDeactivation);
}

}  // namespace

// Sound does not play here: the detector's answer arrives in isMuted. Vibration plays at once
// through the system sound.
void TVLChatKit::listenNewMessage() {
  if (!messagingKit_) return;
  messagingKit_->core()->conversationService()->addNewMessageBlock(
      [weak = weak_from_this()](const std::vector<kits::messaging::Message>&) {
        auto self = weak.lock();
        if (!self) return;
        // The settings are read again for each batch, so a change made on the settings screen
        // applies without registering again.
        TVLNewMessageSettings settings = TVLReadNewMessageSettings();
        if (!settings.receive) return;
        if (settings.sound) {
          auto& session = kits::AudioSession::sharedInstance();
          session.setActive(true);
          session.setCategory(kits::kAudioSessionCategoryPlayback);
          auto& detector = kits::MuteSwitchDetector::shared();
          detector.setDelegate(std::weak_ptr<kits::MuteSwitchDetectorDelegate>(self));
          detector.detectMuteSwitch();
        }
        if (settings.vibrate) kits::playSystemSound(kits::kSystemSoundIDVibrate);
      },
      description(), 1);
}

// When muted, the session ends and nothing plays. Otherwise messageSound.mp3 is loaded from the
// main bundle; if the file is missing or the player cannot be made, nothing plays.
void TVLChatKit::isMuted(bool muted) {
  if (muted) {
    endAudioSession();
    return;
  }
  std::optional<std::string> path =
      base::Bundle::mainBundle().pathForResource("messageSound", "mp3");
  if (!path) return;
  // The player is kept in `player_`, so it outlives this call while playing; each new alert
  // replaces it.
  player_ = kits::AudioPlayer::createWithContentsOfFile(*path, nullptr);
  if (!player_) return;
  player_->setDelegate(std::weak_ptr<kits::AudioPlayerDelegate>(shared_from_this()));
  player_->play();
}

// Ends the session after the sound, whatever the success flag says.
void TVLChatKit::audioPlayerDidFinishPlaying(kits::AudioPlayer&, bool) {
  endAudioSession();
}
