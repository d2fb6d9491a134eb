// Opening conversations through the facade, and where the main tabs are.
#include <optional>

#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/drawing/color.h"
#include "tvl_ios/chat/conversation/TVLChatViewController.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/shell/shared/TVLMainTabs.h"
#include "tvl_ios/ui/pictures/UIImage+TVLColor.h"

namespace {

using kits::messaging::ConversationViewController;

// Gives null when the application has no delegate or the delegate has no window. The callers below
// treat null as "no main tabs".
std::shared_ptr<ui::ViewController> windowRoot() {
  auto delegate = ui::Application::sharedApplication().delegate();
  auto window = delegate ? delegate->window() : nullptr;
  return window ? window->rootViewController() : nullptr;
}

// The window's root when it is a tab bar controller, else the tabs of the application's root.
std::shared_ptr<ui::TabBarController> mainTabBarController() {
  auto root = windowRoot();
  if (auto tabs = std::dynamic_pointer_cast<ui::TabBarController>(root)) return tabs;
  // When the root is not itself a tab bar controller, TVLMainTabsOf looks for the tabs from that
  // root. It may give null, and callers check for it.
  return TVLMainTabsOf(root);
}

// The first kit conversation screen of `conversationId` from the bottom of the stack.
TVLChatKit::ConversationScreen findOpenScreen(const ui::NavigationController& navigation,
                                              const std::string& conversationId) {
  // An empty id matches nothing, so a conversation without an id always gets a new screen.
  if (conversationId.empty()) return nullptr;
  // The stack is ordered from the bottom up, so if one conversation is open twice, the lower
  // screen is chosen.
  for (const auto& controller : navigation.viewControllers()) {
    auto screen = std::dynamic_pointer_cast<ConversationViewController>(controller);
    if (screen && screen->conversation().conversationId == conversationId) return screen;
  }
  return nullptr;
}

}  // namespace

// Does nothing without a kit. The service fetches or creates the person's conversation, and when
// it gives no value, no screen opens.
void TVLChatKit::openConversationViewControllerWithPerson(
    const kits::messaging::Person& person,
    const std::shared_ptr<ui::NavigationController>& navigationController) {
  if (!messagingKit_) return;
  std::optional<kits::messaging::Conversation> conversation =
      messagingKit_->core()->conversationService()->fetchOrCreatePersonConversation(person);
  if (conversation)
    openConversationViewControllerWithConversation(*conversation, navigationController);
}

void TVLChatKit::openConversationViewControllerWithTribe(
    const kits::messaging::Tribe& tribe,
    const std::shared_ptr<ui::NavigationController>& navigationController) {
  if (!messagingKit_) return;
  const auto& core = *messagingKit_->core();
  // A tribe the user no longer belongs to would open an empty screen that cannot send.
  if (!core.tribeService()->localTribe(tribe.tribeId)) return;
  std::optional<kits::messaging::Conversation> conversation =
      core.conversationService()->fetchOrCreateTribeConversation(tribe);
  if (conversation)
    openConversationViewControllerWithConversation(*conversation, navigationController);
}

// Pushes onto the given stack, or onto the first tab's navigation controller when none is given.
// An already open screen is looked for only in a given stack.
void TVLChatKit::openConversationViewControllerWithConversation(
    const kits::messaging::Conversation& conversation,
    const std::shared_ptr<ui::NavigationController>& navigationController) {
  // This is stored before the null check on `stack`, so even a call that opens nothing replaces
  // the earlier value, null included.
  tempNavigationController_ = navigationController;
  std::shared_ptr<ui::NavigationController> stack =
      navigationController ? navigationController : conversationNavigationController();
  if (!stack) return;
  ConversationScreen screen;
  if (navigationController) {
    screen = findOpenScreen(*navigationController, conversation.conversationId);
  }
  if (screen) {
    // Returns to the open screen and removes the screens above it, so the same chat is not stacked
    // twice.
    navigationController->popToViewController(screen, true);
  } else {
    auto chat = ConversationViewController::makeControllerWithKit<TVLChatViewController>(
        messagingKit_, conversation);
    chat->addDefaultPlugins();
    // Each colour channel is 247/255 ≈ 0.969 with full alpha, giving a flat light grey.
    chat->setBackgroundImage(
        createImageWithColor(ui::Color::colorWithRed(247 / 255.0, 247 / 255.0, 247 / 255.0, 1)));
    stack->pushViewController(chat, true);
    screen = chat;
  }
  // These four calls run for a reused screen as well as for a new one.
  addInputViewPluginToConversationController(screen);
  showCustomEmotionWithConversationController(screen);
  showCustomMessageWithConversationController(screen);
  setMessageMenuToConversationController(screen);
}

// Returns null when there are no tabs, when the tab list is empty, or when the first tab is not a
// navigation controller.
std::shared_ptr<ui::NavigationController> TVLChatKit::conversationNavigationController() const {
  auto tabs = mainTabBarController();
  if (!tabs || tabs->viewControllers().empty()) return nullptr;
  return std::dynamic_pointer_cast<ui::NavigationController>(tabs->viewControllers().front());
}

// True at once when the window root is a tab bar controller. Otherwise the tabs found by
// TVLMainTabsOf must have a loaded view that sits in a superview. A view that is not yet loaded
// counts as false.
bool TVLChatKit::isPreLogined() const {
  auto root = windowRoot();
  if (std::dynamic_pointer_cast<ui::TabBarController>(root)) return true;
  auto tabs = TVLMainTabsOf(root);
  if (!tabs) return false;
  auto tabsView = tabs->viewIfLoaded();
  return tabsView && tabsView->superview() != nullptr;
}
