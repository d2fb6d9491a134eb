/*
 * Customises the kit's conversation screen. On load it builds the bar's back and right buttons.
 * For a tribe conversation it also registers tribe callbacks under description(), which the
 * destructor removes. The right button depends on the conversation kind, and for a tribe the
 * screen copies the kit's local tribe into tribe_. Appearing turns off the shared keyboard manager
 * and styles the bar. Disappearing hides the keyboard and, when another screen covers this one,
 * hides the bar. The tribe callbacks hold the screen weakly and close it through backSuperVC,
 * which pops to the screen just below it.
 */
#include "tvl_ios/chat/conversation/TVLChatViewController.h"

#include <algorithm>
#include <cstdint>

#include "platform/base/main_thread.h"
#include "platform/kits/keyboard/keyboard_manager.h"
#include "platform/kits/messaging/message_input_view.h"
#include "platform/kits/statistics/usage_statistics.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/navigation_item.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/chat/tribe/tribe_info/TVLTribeInfoViewController.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/shell/shared/TVLSupportAccount.h"

namespace {

using kits::messaging::ConversationKind;
using kits::messaging::TribeEvent;

// Used by both beginPage and endPage, so the statistics pair up.
constexpr const char* kChatPageName = "ChatViewPage";

// An empty image name gives a button with no image.
std::shared_ptr<ui::Button> barButton(const ui::Rect& frame, const std::string& imageName) {
  auto button = std::make_shared<ui::Button>(frame);
  if (!imageName.empty())
    button->setImage(ui::Image::imageNamed(imageName), ui::ControlStateNormal);
  return button;
}

std::shared_ptr<ui::BarButtonItem> fixedSpace() {
  auto space = std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FixedSpace);
  // This negative-width spacer is put before each bar button in the item lists below.
  space->setWidth(-20);
  return space;
}

}  // namespace

TVLChatViewController::TVLChatViewController() {
  setHidesBottomBarWhenPushed(true);
}

TVLChatViewController::~TVLChatViewController() {
  // Removes the blocks registered under description(); the blocks hold the screen weakly, so any
  // that stay registered find no screen and return.
  removeTribeCallbackBlocks();
}

std::string TVLChatViewController::description() const {
  // The key includes the object's address in decimal, so two open chat screens register and remove
  // separate blocks.
  return "<TVLChatViewController: " + std::to_string(reinterpret_cast<uintptr_t>(this)) + ">";
}

std::optional<kits::messaging::Conversation> TVLChatViewController::tribeConversation() const {
  // Person and other conversations answer nullopt, which keeps them out of the tribe callbacks.
  if (conversation().kind != ConversationKind::kTribe) return std::nullopt;
  return conversation();
}

void TVLChatViewController::viewDidLoad() {
  TVL_ASSERT_MAIN_THREAD();
  ConversationViewController::viewDidLoad();
  setupNavBar();
  // Only tribe conversations register tribe callbacks.
  if (tribeConversation()) addTribeCallbackBlocks();
}

void TVLChatViewController::setupNavBar() {
  if (auto navigation = navigationController()) {
    navigation->navigationBar()->setTitleTextAttributes(
        {{ui::FontAttributeName, ui::Font::systemFontOfSize(16)},
         {ui::ForegroundColorAttributeName, ui::Color::whiteColor()}});
  }
  // The button targets take the screen as a shared pointer of its own type.
  auto self = selfAs<TVLChatViewController>();
  backButton_ = barButton(ui::Rect(0, 20, 44, 44), "nav_backIcon.png");
  backButton_->addTarget(self, &TVLChatViewController::backSuperVC, ui::ControlEventTouchUpInside);
  navigationItem()->setLeftBarButtonItems(
      {fixedSpace(), std::make_shared<ui::BarButtonItem>(backButton_)});

  const kits::messaging::Conversation& chat = conversation();
  // The support account's conversation keeps rightButton_ null and sets no right items.
  if (chat.kind == ConversationKind::kPerson && chat.peerId == kTVLSupportPersonId) return;
  double width = ui::Screen::mainScreen().bounds().width();
  if (chat.kind == ConversationKind::kPerson) {
    rightButton_ = barButton(ui::Rect(width - 44, 20, 44, 44), "chatPersonalIcon.png");
    rightButton_->addTarget(self, &TVLChatViewController::goToPersonalVC,
                            ui::ControlEventTouchUpInside);
  } else if (chat.kind == ConversationKind::kTribe) {
    std::optional<kits::messaging::Tribe> held;
    // Without a kit, or when the kit holds no local copy, the tribe becomes one with only its id
    // and empty texts.
    if (kit()) held = kit()->core()->tribeService()->localTribe(chat.peerId);
    tribe_ = held ? *held : kits::messaging::Tribe{chat.peerId, "", "", ""};
    rightButton_ = barButton(ui::Rect(width - 44, 20, 44, 44), "chatTrip.png");
    rightButton_->addTarget(self, &TVLChatViewController::gotoTribeInfoVC,
                            ui::ControlEventTouchUpInside);
  } else {
    // Other conversation kinds get a blank button with no action.
    rightButton_ = barButton(ui::Rect(width - 44, 20, 44, 44), "");
  }
  rightButton_->setContentMode(ui::ContentMode::Right);
  navigationItem()->setRightBarButtonItems(
      {fixedSpace(), std::make_shared<ui::BarButtonItem>(rightButton_)});
}

void TVLChatViewController::viewWillAppear(bool animated) {
  TVL_ASSERT_MAIN_THREAD();
  ConversationViewController::viewWillAppear(animated);
  kits::UsageStatistics::shared().beginPage(kChatPageName);
  // The input bar follows the keyboard itself.
  kits::KeyboardManager& keyboard = kits::KeyboardManager::sharedManager();
  keyboard.setEnableAutoToolbar(false);
  keyboard.setEnable(false);
  auto navigation = navigationController();
  // Without a navigation controller, the bar styling is skipped; the statistics have already
  // begun.
  if (!navigation) return;
  std::shared_ptr<ui::NavigationBar> bar = navigation->navigationBar();
  bar->setTranslucent(false);
  bar->setBarTintColor(ui::Color::colorWithRed(40 / 255.0, 40 / 255.0, 40 / 255.0, 1));
  bar->setTitleTextAttributes({{ui::FontAttributeName, ui::Font::systemFontOfSize(16)},
                               {ui::ForegroundColorAttributeName, ui::Color::whiteColor()}});
  navigation->setNavigationBarHidden(false, animated);
}

void TVLChatViewController::viewWillDisappear(bool animated) {
  TVL_ASSERT_MAIN_THREAD();
  ConversationViewController::viewWillDisappear(animated);
  kits::UsageStatistics::shared().endPage(kChatPageName);
  // Dismisses the keyboard of the message input before the screen leaves.
  messageInputView()->resignFirstResponder();
}

void TVLChatViewController::viewDidDisappear(bool animated) {
  TVL_ASSERT_MAIN_THREAD();
  ConversationViewController::viewDidDisappear(animated);
  // Only when covered: a popped screen no longer speaks for the bar, which the screen below
  // has set for itself (the chat tab shows it).
  auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  if (std::find(stack.begin(), stack.end(), sharedController()) == stack.end()) return;
  navigation->setNavigationBarHidden(true, animated);
}

void TVLChatViewController::goToPersonalVC() {
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  // The user id is set only for a one-to-one conversation; otherwise the page opens without one.
  if (conversation().kind == ConversationKind::kPerson) personal->setUserID(conversation().peerId);
  if (auto navigation = navigationController()) navigation->pushViewController(personal, true);
}

void TVLChatViewController::gotoTribeInfoVC() {
  // The kit's copy, which a rename since the bar was built has changed.
  if (tribe_ && kit()) {
    if (auto held = kit()->core()->tribeService()->localTribe(tribe_->tribeId)) tribe_ = *held;
  }
  auto info = std::make_shared<TVLTribeInfoViewController>();
  // With no tribe_ (not a tribe conversation), the information screen opens without a tribe.
  if (tribe_) info->setTribe(*tribe_);
  if (auto navigation = navigationController()) navigation->pushViewController(info, true);
}

void TVLChatViewController::backSuperVC() {
  TVL_ASSERT_MAIN_THREAD();
  auto navigation = navigationController();
  if (!navigation) return;
  // A report may come while another screen covers this one: take this one (and what covers it)
  // off, never a screen below it.
  const auto& stack = navigation->viewControllers();
  auto at = std::find(stack.begin(), stack.end(), sharedController());
  if (at == stack.end()) return;
  // As the root of the stack there is nothing below, so the screen stays.
  if (at == stack.begin()) return;
  // With the stack [list, chat, info], this pops to the list and removes both the chat and the
  // info screens.
  navigation->popToViewController(*(at - 1), true);
}

bool TVLChatViewController::isOwnTribe(const std::string& tribeId) const {
  auto chat = tribeConversation();
  return chat && chat->peerId == tribeId;
}

void TVLChatViewController::addTribeCallbackBlocks() {
  // Without a kit nothing is registered, so tribe events never close the screen.
  if (!kit()) return;
  auto tribes = kit()->core()->tribeService();
  std::weak_ptr<TVLChatViewController> weak = selfAs<TVLChatViewController>();
  // Dissolution closes the screen for any tribe member, not only the user.
  auto closeForOwnTribe = [weak](const TribeEvent& event) {
    auto screen = weak.lock();
    if (screen && screen->isOwnTribe(event.tribeId)) screen->backSuperVC();
  };
  // Expelled or left: the screen closes only when the user is the one gone.
  auto closeWhenUserGone = [weak](const TribeEvent& event) {
    auto screen = weak.lock();
    if (!screen || !screen->isOwnTribe(event.tribeId) || !screen->kit()) return;
    const auto& me = screen->kit()->core()->loginService()->currentLoginedPerson();
    // Closes only when the person gone is the signed-in user; when no one is signed in, nothing
    // happens.
    if (me && *me == event.person) screen->backSuperVC();
  };
  // All three blocks are keyed by description(), which is the key removeTribeCallbackBlocks uses.
  tribes->addExpelledBlock(closeWhenUserGone, description(), 1);
  tribes->addDisbandedBlock(closeForOwnTribe, description(), 1);
  tribes->addMemberLeftBlock(closeWhenUserGone, description(), 1);
}

void TVLChatViewController::removeTribeCallbackBlocks() {
  if (!kit()) return;
  auto tribes = kit()->core()->tribeService();
  tribes->removeExpelledBlockForKey(description());
  tribes->removeMemberLeftBlockForKey(description());
  tribes->removeDisbandedBlockForKey(description());
}
