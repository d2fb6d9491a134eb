// How the kit shows tribes and draws its screens: the tribe profile hook (the name at once, the
// server's avatar later), the avatar look, the audio category, the widest bubble, the skin and
// member mentions. Installed at every sign-in, each replacing the one before.
#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/kits/media/audio_session.h"
#include "platform/kits/messaging/bubble_view.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"

namespace {

using kits::messaging::ProfileItem;

// Corner radius in points, applied to every avatar by setAvatarStyle.
constexpr double kAvatarCornerRadius = 4;
constexpr const char* kSkinBundle = "CustomizedUIResources.bundle";

// The picture the kit stores for a tribe without a usable server avatar.
std::string defaultTribeIconData() {
  // When the named image cannot be loaded, the result is an empty string rather than a failure,
  // and callers store that empty data as the avatar.
  auto icon = ui::Image::imageNamed(kDefaultTribeIcon);
  if (!icon) return "";
  auto png = icon->pngData();
  return std::string(png.begin(), png.end());
}

}  // namespace

// Made lazily on the first call and kept in the member, so every later call returns the same
// fetcher.
const std::shared_ptr<TVLGetGroupAvatar>& TVLChatKit::getAvatarManager() {
  if (!getAvatarManager_) getAvatarManager_ = std::make_shared<TVLGetGroupAvatar>();
  return getAvatarManager_;
}

// Keeps the bubble to 300/320 of the screen width; for example, a 375-point screen gives 375 × 300
// / 320 = 351.5625 points.
double TVLChatKit::maxBubbleWidthForScreenWidth(double screenWidth) {
  return screenWidth * 300 / 320;
}

// The hook captures the facade weakly, so the kit's stored block does not keep the facade alive.
void TVLChatKit::setProfile() {
  if (!messagingKit_) return;
  std::weak_ptr<TVLChatKit> weak = weak_from_this();
  messagingKit_->core()->contactService()->setTribeProfileBlock(
      [weak](const kits::messaging::Tribe& tribe,
             kits::messaging::ContactService::ProfileProgress progress,
             kits::messaging::ContactService::ProfileCompletion completion) {
        ProfileItem item;
        item.tribeId = tribe.tribeId;
        item.displayName = tribe.name;
        // Reports the tribe's name before any avatar request, and does so even when the facade is
        // already gone.
        if (progress) progress(item);
        auto self = weak.lock();
        // If the facade has been released, the avatar request is never made and `completion` is
        // never called.
        if (!self) return;
        self->getAvatarManager()->getTribeAvatars(
            tribe.tribeId, [item, completion](bool success, const base::Value& groups) {
              // A failed avatar request calls nothing, so the tribe keeps only the name sent
              // through `progress`.
              if (!success) return;
              // Only the first server record counts; a missing record, a missing field or an empty
              // "groupImg" all lead to the default icon.
              std::string url = base::stringValue(base::element(groups, 0), "groupImg");
              if (url.empty()) {
                ProfileItem withIcon = item;
                // This may be empty data when the default icon image is missing.
                withIcon.avatarImage = defaultTribeIconData();
                if (completion) completion(true, withIcon);
                return;
              }
              // Error, cache type and key are ignored; the completion runs whether or not the
              // picture loaded.
              kits::ImageLoader::shared().loadImageWithURL(
                  url, [item, completion](std::shared_ptr<ui::Image> image,
                                          const std::optional<kits::Error>&, kits::ImageCacheType,
                                          const std::string&) {
                    ProfileItem withAvatar = item;
                    // When loading fails, success is still reported, with only the name and no
                    // avatar bytes.
                    if (image) {
                      auto png = image->pngData();
                      withAvatar.avatarImage.assign(png.begin(), png.end());
                      // Once the avatar is carried as PNG bytes, the URL field is left empty.
                      withAvatar.avatarURL = "";
                    }
                    if (completion) completion(true, withAvatar);
                  });
            });
      });
}

void TVLChatKit::setAvatarStyle() {
  if (!messagingKit_) return;
  messagingKit_->setAvatarCornerRadius(kAvatarCornerRadius);
  messagingKit_->setAvatarContentMode(ui::ContentMode::ScaleAspectFill);
}

void TVLChatKit::setAudioCategory() {
  if (!messagingKit_) return;
  messagingKit_->setAudioSessionCategory(kits::kAudioSessionCategoryPlayback);
}

void TVLChatKit::setMaxBubbleWidth() {
  // Reads the main screen width once, at install time, so the limit only changes when the hooks
  // are installed again.
  kits::messaging::BaseBubbleChatView::setMaximumWidth(
      maxBubbleWidthForScreenWidth(ui::Screen::mainScreen().bounds().size.width));
}

void TVLChatKit::customUISkin() {
  if (!messagingKit_) return;
  messagingKit_->setCustomizedResourcesBundle(kSkinBundle);
}

void TVLChatKit::enableTribeAtMessage() {
  if (!messagingKit_) return;
  // Passing false to the "disable" setting is what turns member mentions on.
  messagingKit_->core()->settingService()->setDisableMentions(false);
}
