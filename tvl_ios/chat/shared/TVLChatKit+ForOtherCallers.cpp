// The facade's operations built for callers the client does not have. They are part of the
// facade as designed and keep their behaviour and their tests, but nothing in tvl_ios/ or app/
// calls them (the chat tab, for one, makes its list as a subclass of the kit's:
// TVLChatListViewController). Kept together here, apart from what the client reaches:
//   - a sign-in with the stored account in the background;
//   - a conversation screen that is made but not pushed;
//   - a conversation list of the facade's own and its rows (TVLChatListViewCell);
//   - a mirror of the tribe system messages;
//   - the global look of the bars;
//   - a greeting card sent from a screen, and a customer-service person.
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/device_info.h"
#include "platform/base/format.h"
#include "platform/base/global_queue.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/kits/image_loader/image_cache.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/kits/messaging/conversation_list_controller.h"
#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/kits/messaging/tribe_system_conversation.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/drawing/image.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/chat/shared/TVLChatListViewCell.h"
#include "tvl_ios/chat/tribe/shared/TVLGetGroupAvatar.h"
#include "tvl_ios/network/services/TVLComUtil.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

using kits::messaging::Conversation;
using kits::messaging::ConversationKind;
using kits::messaging::ProfileItem;

constexpr double kConversationRowHeight = 75;
constexpr double kProfileExpiry = 3600;
constexpr const char* kPersonPlaceholder = "chatList_defaultIcon.png";
constexpr int kTribeSystemPage = 10;
constexpr const char* kBarBackground = "pub_title_bg";
constexpr const char* kBackButtonBackground = "pub_title_ico_back_white";

// Shows a person's profile in the row: its picture, else its address, else the placeholder.
void showProfile(TVLChatListViewCell& cell, const ProfileItem& item) {
  cell.userNameLabel()->setText(item.displayName);
  if (!item.avatarImage.empty()) {
    cell.avatarImgView()->setImage(
        kits::ImageCache::sharedImageCache().imageWithData(item.avatarImage, 2));
  } else if (!item.avatarURL.empty()) {
    kits::setImageWithURL(cell.avatarImgView(), item.avatarURL,
                          ui::Image::imageNamed(kPersonPlaceholder));
  } else {
    cell.avatarImgView()->setImage(ui::Image::imageNamed(kPersonPlaceholder));
  }
}

}  // namespace

// --- Sign-in.

void TVLChatKit::loginWithStoredAccountInBackground() {
  std::weak_ptr<TVLChatKit> weak = weak_from_this();
  base::dispatchGlobal([weak] {
    // The stored account is read here, off the main thread, as the kit would be asked; the kit
    // itself is main-only.
    std::string name = TVLUserPassport::getImName();
    std::string password = TVLUserPassport::getImPwd();
    base::RunLoop::main().post([weak, name, password] {
      auto chat = weak.lock();
      if (!chat) return;
      chat->loginWithUserID(
          name, password, [] { TVLLog::debug("后台登录成功"); },
          [](const kits::Error& error) {
            if (error.code == 1 || error.code == 2 || error.code == 41) {
              TVLLog::debug("后台登录失败:%d", error.code);
            }
          });
    });
  });
}

// --- A conversation screen, not pushed.

TVLChatKit::ConversationScreen TVLChatKit::makeConversationViewControllerWithConversation(
    const kits::messaging::Conversation& conversation) {
  auto screen = kits::messaging::ConversationViewController::makeControllerWithKit(messagingKit_,
                                                                                   conversation);
  screen->addDefaultPlugins();
  addInputViewPluginToConversationController(screen);
  showCustomMessageWithConversationController(screen);
  return screen;
}

// --- A conversation list of the facade's own.

std::shared_ptr<kits::messaging::ConversationListController>
TVLChatKit::makeConversationListControllerWithSelectItemBlock(
    std::function<void(const Conversation&)> selectItemBlock) {
  auto list = kits::messaging::ConversationListController::makeListWithKit(messagingKit_, nullptr);
  list->setDidSelectItemBlock(std::move(selectItemBlock));
  customizeConversationCellWithConversationListController(list);
  return list;
}

void TVLChatKit::customizeConversationCellWithConversationListController(
    const std::shared_ptr<kits::messaging::ConversationListController>& list) {
  list->setRowHeightBlock([](const Conversation&) { return kConversationRowHeight; });
  std::weak_ptr<kits::messaging::MessagingKit> weakKit = messagingKit_;
  list->setCellFillBlock(
      [weakKit](const std::shared_ptr<ui::TableView>& tableView,
                const Conversation& conversation) -> std::shared_ptr<ui::TableViewCell> {
        auto cell = std::dynamic_pointer_cast<TVLChatListViewCell>(
            tableView->dequeueReusableCellWithIdentifier(kTVLChatListViewCellReuseIdentifer));
        if (!cell) cell = TVLChatListViewCell::fromNib(tableView->bounds().width());
        cell->setConversationId(conversation.conversationId);
        cell->muteIconView()->setHidden(true);
        cell->msgLabel()->setText(conversation.latestContent);
        cell->timeLabel()->setText(TVLChatListTimeText(conversation.latestTime, base::now()));
        auto kit = weakKit.lock();
        if (conversation.kind == ConversationKind::kTribe) {
          cell->muteIconView()->setHidden(false);
          auto tribe =
              kit ? kit->core()->tribeService()->localTribe(conversation.peerId) : std::nullopt;
          cell->userNameLabel()->setText(tribe ? tribe->name : "");
          cell->avatarImgView()->setImage(ui::Image::imageNamed(kDefaultTribeIcon));
        } else if (kit) {
          // The row may show another conversation by the time the answer comes.
          auto stillShown = [weakCell = std::weak_ptr<TVLChatListViewCell>(cell),
                             id = conversation.conversationId] {
            auto shown = weakCell.lock();
            return shown && shown->conversationId() == id ? shown : nullptr;
          };
          kit->core()->contactService()->fetchProfile(
              kits::messaging::Person(conversation.peerId, kit->appKey()), kProfileExpiry,
              [stillShown](const ProfileItem& item) {
                if (auto shown = stillShown()) showProfile(*shown, item);
              },
              [stillShown](bool success, const ProfileItem& item) {
                auto shown = stillShown();
                if (shown && success) showProfile(*shown, item);
              });
        }
        return cell;
      });
  list->setCellConfigBlock([](ui::TableViewCell&, const Conversation&) {});
}

// --- A mirror of the tribe system messages.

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

// --- The global look of the bars.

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

// --- A greeting card, and a customer-service person.

void TVLChatKit::sendCustomMessageWithConversationController(const ConversationScreen& screen) {
  if (!screen) return;
  screen->sendCustomMessage(
      "Hi", "您收到一个招呼",
      [](double progress) {
        base::logLine(base::LogLevel::kInfo, base::format("消息发送进度:%lf", progress));
      },
      [](const kits::Error& error, const kits::messaging::Message&) {
        base::logLine(base::LogLevel::kInfo, error.code == 0 ? "消息发送成功！" : "消息发送失败!");
      });
}

kits::messaging::Person TVLChatKit::fetchEServicePersonWithPersonId(
    const std::string& personId, const std::string& /*groupId*/) const {
  // The kit's persons carry no customer-service group; the person within the kit's key stands
  // for it.
  return kits::messaging::Person(personId, messagingKit_ ? messagingKit_->appKey() : "");
}
