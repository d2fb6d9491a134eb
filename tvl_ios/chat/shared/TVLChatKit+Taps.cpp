// Taps inside conversations: the kit's notices, avatars, links and pictures.
#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/regex.h"
#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/kits/messaging/kit_screens.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/shell/TVLBaseWebViewController.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"

namespace {

using kits::messaging::ScreenPtr;

constexpr std::string_view kTelScheme = "tel:";

// The number of a "tel:" link as it may be shown and dialled: the link comes from a peer, so
// only digits, "+", "-" and blanks are kept.
std::string dialableNumber(const std::string& link) {
  std::string number;
  for (size_t at = 0; at < link.size();) {
    if (link.compare(at, kTelScheme.size(), kTelScheme) == 0) {
      at += kTelScheme.size();
      continue;
    }
    char c = link[at++];
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ') number += c;
  }
  return number;
}

// `text` without its last character (UTF-8).
std::string_view withoutLastCharacter(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  return text.substr(0, end > 0 ? end - 1 : 0);
}

void offerCall(const std::string& link) {
  if (!ui::Application::sharedApplication().canOpenURL(link)) return;
  std::string number = dialableNumber(link);
  showAlertViewWithTitle(
      "拨打电话", number, "取消", {"呼叫"},
      [number](long) {
        ui::Application::sharedApplication().openURL(base::format("tel:%@", number));
      },
      nullptr);
}

// The client's own web page screen, as every other page of the client opens: its bar titled
// with the link as tapped, and a back button.
void openWebPage(const std::string& link, const ScreenPtr& screen) {
  static const base::Regex kScheme("^\\w+:");
  auto navigation = screen ? screen->navigationController() : nullptr;
  if (!navigation) return;
  auto page = std::make_shared<TVLBaseWebViewController>();
  page->setTitleString(link);
  // The page loads only http and https, so a "javascript:" or "file:" link shows nothing.
  page->setLoadUrlString(
      kScheme.matches(withoutLastCharacter(link)) ? link : base::format("http://%@", link));
  navigation->pushViewController(page, true);
}

}  // namespace

void TVLChatKit::setNotificationBlock() {
  if (!messagingKit_) return;
  messagingKit_->setNoticeBlock([](const ScreenPtr& screen, const std::string& text) {
    if (auto hud = std::dynamic_pointer_cast<UIViewControllerHUD>(screen)) hud->chatShowHint(text);
  });
}

void TVLChatKit::listenOnClickAvatar() {
  if (!messagingKit_) return;
  messagingKit_->setOpenProfileBlock(
      [](const kits::messaging::Person& person, const ScreenPtr& screen) {
        auto navigation = screen ? screen->navigationController() : nullptr;
        if (!navigation) return;
        auto page = std::make_shared<TVLOtherPersonalViewController>();
        page->setUserID(person.personId());
        navigation->pushViewController(page, true);
      });
}

void TVLChatKit::listenOnClickUrl() {
  if (!messagingKit_) return;
  messagingKit_->setOpenLinkBlock([](const std::string& link, const ScreenPtr& screen) {
    // The kit hands over no empty link; one that came would open an empty page.
    if (link.empty()) return;
    if (link.starts_with(kTelScheme)) return offerCall(link);
    openWebPage(link, screen);
  });
}

void TVLChatKit::listenOnPreviewImage() {
  if (!messagingKit_) return;
  messagingKit_->setPreviewPictureBlock([weak = std::weak_ptr(messagingKit_)](
                                            const kits::messaging::Message& message,
                                            const kits::messaging::Conversation& conversation,
                                            const kits::messaging::PictureTapContext& at) {
    if (!at.screen) return;
    kits::messaging::showKitImageBrowser(message, conversation, at.screen->navigationController(),
                                         at.tappedView, weak.lock(), at.screen);
    if (auto tabs = at.screen->tabBarController()) tabs->tabBar()->setHidden(true);
  });
}
