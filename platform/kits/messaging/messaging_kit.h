// The messaging kit object the application works through once the kit has started
// (MessagingAPI::fetchKit), or one made apart with its own options (two clients in one test):
// its core services and the kit-wide settings and blocks of its screens (taps on avatars, links
// and pictures, the kit's notices, avatar look, audio category, skin). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/messaging/kit_skin.h"
#include "platform/kits/messaging/messaging_core.h"
#include "platform/ui/views/content_mode.h"

namespace ui {
class View;
}

namespace kits::messaging {

class ConversationViewController;
using ScreenPtr = std::shared_ptr<ConversationViewController>;

// Where a picture was tapped: the screen and the bubble's picture view.
struct PictureTapContext {
  ScreenPtr screen;
  std::shared_ptr<ui::View> tappedView;
};

class MessagingKit {
 public:
  using UnreadCountChangedBlock = std::function<void(long count)>;
  // The kit's own notices (a failed or refused send) for the screen to show.
  using NoticeBlock = std::function<void(const ScreenPtr& screen, const std::string& text)>;
  using OpenProfileBlock = std::function<void(const Person& person, const ScreenPtr& screen)>;
  // "http(s)://...", "www...." as it was written, or "tel:<digits>".
  using OpenLinkBlock = std::function<void(const std::string& link, const ScreenPtr& screen)>;
  using PreviewPictureBlock = std::function<void(
      const Message& message, const Conversation& conversation, const PictureTapContext& at)>;

  explicit MessagingKit(const std::string& appKey, const KitOptions& options = {})
      : core_(std::make_shared<MessagingCore>(appKey, options)) {}

  MessagingKit(const MessagingKit&) = delete;
  MessagingKit& operator=(const MessagingKit&) = delete;

  const std::shared_ptr<MessagingCore>& core() const { return core_; }
  const std::string& appKey() const { return core_->appKey(); }

  // The block hears the total unread count once, on a later turn, and then at every change.
  // Setting another replaces it; an empty block removes it.
  void setUnreadCountChangedBlock(UnreadCountChangedBlock block);

  // Kit-wide blocks of every conversation screen. Without a link block a screen opens the kit's
  // web page screen; without a picture block, the kit's image browser.
  const NoticeBlock& noticeBlock() const { return noticeBlock_; }
  void setNoticeBlock(NoticeBlock block) { noticeBlock_ = std::move(block); }
  const OpenProfileBlock& openProfileBlock() const { return openProfileBlock_; }
  void setOpenProfileBlock(OpenProfileBlock block) { openProfileBlock_ = std::move(block); }
  const OpenLinkBlock& openLinkBlock() const { return openLinkBlock_; }
  void setOpenLinkBlock(OpenLinkBlock block) { openLinkBlock_ = std::move(block); }
  const PreviewPictureBlock& previewPictureBlock() const { return previewPictureBlock_; }
  void setPreviewPictureBlock(PreviewPictureBlock block) {
    previewPictureBlock_ = std::move(block);
  }

  // How long the screens keep a fetched person profile (seconds).
  double profileCacheExpiry() const { return profileCacheExpiry_; }
  void setProfileCacheExpiry(double seconds) { profileCacheExpiry_ = seconds; }

  // Avatars on the kit's screens.
  double avatarCornerRadius() const { return avatarCornerRadius_; }
  void setAvatarCornerRadius(double radius) { avatarCornerRadius_ = radius; }
  ui::ContentMode avatarContentMode() const { return avatarContentMode_; }
  void setAvatarContentMode(ui::ContentMode mode) { avatarContentMode_ = mode; }
  // Kept for the audio session of voice messages ("playback").
  const std::string& audioSessionCategory() const { return audioCategory_; }
  void setAudioSessionCategory(std::string category) { audioCategory_ = std::move(category); }
  // The customised-resources bundle (relative to the resources); setting it reads its skin.
  const std::string& customizedResourcesBundle() const { return skinBundle_; }
  void setCustomizedResourcesBundle(std::string path);
  const KitSkin& skin() const { return skin_; }

 private:
  std::shared_ptr<MessagingCore> core_;
  NoticeBlock noticeBlock_;
  OpenProfileBlock openProfileBlock_;
  OpenLinkBlock openLinkBlock_;
  PreviewPictureBlock previewPictureBlock_;
  double profileCacheExpiry_ = 3600;
  double avatarCornerRadius_ = 0;
  ui::ContentMode avatarContentMode_ = ui::ContentMode::ScaleToFill;
  std::string audioCategory_;
  std::string skinBundle_;
  KitSkin skin_;
};

}  // namespace kits::messaging
