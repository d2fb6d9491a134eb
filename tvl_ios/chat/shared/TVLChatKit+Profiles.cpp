// How the kit shows tribes and draws its screens: the tribe profile hook (the name at once, the
// server's avatar later), the avatar look, the audio category, the widest bubble, the skin and
// member mentions. Installed at every sign-in, each replacing the one before. Beside them two
// that nothing calls: the mirror of the tribe system messages and the bars' global look.
#include <nlohmann/json.hpp>

#include "platform/base/device_info.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/kits/media/audio_session.h"
#include "platform/kits/messaging/bubble_view.h"
#include "platform/kits/messaging/tribe_system_conversation.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/network/services/TVLComUtil.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

using kits::messaging::ProfileItem;

constexpr double kAvatarCornerRadius = 4;
constexpr const char* kSkinBundle = "CustomizedUIResources.bundle";
constexpr int kTribeSystemPage = 10;
constexpr const char* kBarBackground = "pub_title_bg";
constexpr const char* kBackButtonBackground = "pub_title_ico_back_white";

// The picture the kit stores for a tribe without a usable server avatar.
std::string defaultTribeIconData() {
  auto icon = ui::Image::imageNamed(kDefaultTribeIcon);
  if (!icon) return "";
  auto png = icon->pngData();
  return std::string(png.begin(), png.end());
}

}  // namespace

const std::shared_ptr<TVLGetGroupAvatar>& TVLChatKit::getAvatarManager() {
  if (!getAvatarManager_) getAvatarManager_ = std::make_shared<TVLGetGroupAvatar>();
  return getAvatarManager_;
}

double TVLChatKit::maxBubbleWidthForScreenWidth(double screenWidth) {
  return screenWidth * 300 / 320;
}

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
        if (progress) progress(item);
        auto self = weak.lock();
        if (!self) return;
        self->getAvatarManager()->getTribeAvatars(
            tribe.tribeId, [item, completion](bool success, const base::Value& groups) {
              if (!success) return;
              std::string url = base::stringValue(base::element(groups, 0), "groupImg");
              if (url.empty()) {
                ProfileItem withIcon = item;
                withIcon.avatarImage = defaultTribeIconData();
                if (completion) completion(true, withIcon);
                return;
              }
              kits::ImageLoader::shared().loadImageWithURL(
                  url, [item, completion](std::shared_ptr<ui::Image> image,
                                          const std::optional<kits::Error>&, kits::ImageCacheType,
                                          const std::string&) {
                    ProfileItem withAvatar = item;
                    if (image) {
                      auto png = image->pngData();
                      withAvatar.avatarImage.assign(png.begin(), png.end());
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
  kits::messaging::BaseBubbleChatView::setMaximumWidth(
      maxBubbleWidthForScreenWidth(ui::Screen::mainScreen().bounds().size.width));
}

void TVLChatKit::customUISkin() {
  if (!messagingKit_) return;
  messagingKit_->setCustomizedResourcesBundle(kSkinBundle);
}

void TVLChatKit::enableTribeAtMessage() {
  if (!messagingKit_) return;
  messagingKit_->core()->settingService()->setDisableMentions(false);
}

void TVLChatKit::listenTribeSystemMessagesUpdate() {
  if (tribeSystemConversaiton_) {
    tribeSystemConversaiton_->setDidResetContentBlock(nullptr);
    tribeSystemConversaiton_->setDidChangeContentBlock(nullptr);
  }
  if (!messagingKit_) return;
  auto conversations = messagingKit_->core()->conversationService();
  tribeSystemConversaiton_ = conversations->tribeSystemConversation();
  std::weak_ptr<TVLChatKit> weakSelf = weak_from_this();
  std::weak_ptr<kits::messaging::TribeSystemConversation> weakConversation =
      tribeSystemConversaiton_;
  auto mirror = [weakSelf, weakConversation] {
    auto self = weakSelf.lock();
    auto system = weakConversation.lock();
    if (!self || !system || !self->messagingKit_) return;
    auto service = self->messagingKit_->core()->conversationService();
    std::string mirrorId = std::string(kits::messaging::kCustomConversationPrefix) +
                           kits::messaging::kTribeSystemConversationSuffix;
    if (system->fetchedMessages().empty()) {
      service->removeConversation(mirrorId);
      return;
    }
    if (!service->fetchCustomConversation(mirrorId)) return;
    service->setCustomConversation(mirrorId, system->unreadCount(), system->latestMessageContent(),
                                   system->latestMessageTime());
  };
  tribeSystemConversaiton_->setDidResetContentBlock(mirror);
  tribeSystemConversaiton_->setDidChangeContentBlock(mirror);
  tribeSystemConversaiton_->loadMoreMessages(kTribeSystemPage, nullptr);
}

void TVLChatKit::customGlobbleNavigationBar() {
  ui::NavigationBarAppearance& bar = ui::NavigationBar::appearance();
  ui::TabBarAppearance& tabBar = ui::TabBar::appearance();
  if (TVLComUtil::compareVersions(base::systemVersion(), "7.0") > 0) {
    bar.barTintColor = rgbColor(0, 180, 255);
    bar.titleTextAttributes[ui::ForegroundColorAttributeName] = ui::Color::whiteColor();
    bar.tintColor = ui::Color::whiteColor();
    tabBar.tintColor = rgbColor(0, 180, 255);
    return;
  }
  auto background = ui::Image::imageNamed(kBarBackground);
  if (background) {
    background = background->resizableImageWithCapInsets(ui::EdgeInsets{44, 7, 4, 7},
                                                         ui::ImageResizingMode::Stretch);
  }
  bar.backgroundImage = background;
  bar.titleTextAttributes = {{ui::ForegroundColorAttributeName, ui::Color::whiteColor()},
                             {ui::FontAttributeName, ui::Font::boldSystemFontOfSize(18)},
                             {ui::TextShadowColorAttributeName, ui::Color::clearColor()}};
  ui::NavigationBarItemAppearance& item =
      ui::BarButtonItem::appearanceWhenContainedInNavigationBar();
  item.titleTextAttributes = {{ui::ForegroundColorAttributeName, ui::Color::whiteColor()},
                              {ui::FontAttributeName, ui::Font::systemFontOfSize(16)},
                              {ui::TextShadowColorAttributeName, ui::Color::clearColor()}};
  auto back = ui::Image::imageNamed(kBackButtonBackground);
  if (back) {
    back = back->resizableImageWithCapInsets(ui::EdgeInsets{33, 24, 0, 24},
                                             ui::ImageResizingMode::Tile);
  }
  item.backButtonBackgroundImage = back;
  // No picture: the bordered look of the older items goes.
  item.backgroundImage = ui::Image::imageWithColor(ui::Color::clearColor());
  tabBar.backgroundImage = background;
  tabBar.tintColor = ui::Color::whiteColor();
}
