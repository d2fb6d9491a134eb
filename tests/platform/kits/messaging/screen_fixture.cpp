/*
 * Builds a conversation screen inside a window of its own for tests, and then drives it. show
 * fetches or creates the person conversation and passes it to showConversation. showConversation
 * wraps the AppScreen in an opaque-barred navigation controller, sets that as the root of a window
 * `width` wide and 667 high, lets pending main-loop work run and lays the window out. cell,
 * sendFrom and chooseInSheet act on the ShownScreen that comes back, and its shared pointers keep
 * the window, navigation and screen alive. sendFrom and chooseInSheet wait through the fixture's
 * pump.
 */
#include "tests/platform/kits/messaging/screen_fixture.h"

#include "platform/base/run_loop.h"
#include "platform/driving/ui/alerts.h"
#include "platform/ui/views/view_animation.h"

namespace kits::messaging {

ShownScreen ScreenFixture::show(Client& client, const std::string& peer, double width) {
  auto conversation =
      client.conversations().fetchOrCreatePersonConversation(Person(peer, client.kit->appKey()));
  EXPECT_TRUE(conversation);
  // If no conversation came back, EXPECT_TRUE records the failure and the test goes on with a
  // default Conversation.
  return showConversation(client, conversation.value_or(Conversation{}), width);
}

ShownScreen ScreenFixture::showConversation(Client& client, const Conversation& conversation,
                                            double width) {
  ShownScreen shown;
  shown.screen =
      ConversationViewController::makeControllerWithKit<AppScreen>(client.kit, conversation);
  shown.navigation = std::make_shared<ui::NavigationController>(shown.screen);
  shown.navigation->navigationBar()->setTranslucent(false);  // as the application styles it
  shown.window = std::make_shared<ui::Window>(ui::Rect(0, 0, width, 667));
  shown.window->setRootViewController(shown.navigation);
  shown.window->makeKeyAndVisible();
  // Pending main-loop work runs before the layout pass, so the ShownScreen comes back already laid
  // out.
  base::RunLoop::main().runPending();
  shown.window->layoutIfNeeded();
  return shown;
}

std::shared_ptr<MessageCell> ScreenFixture::cell(const ShownScreen& shown,
                                                 const std::string& messageId) {
  shown.window->layoutIfNeeded();
  return shown.screen->cellForMessage(messageId);
}

std::pair<Message, int> ScreenFixture::sendFrom(const ShownScreen& shown, const std::string& text) {
  Message sent;
  // -100 means no completion yet. pump polls until the completion has overwritten it.
  int code = -100;
  // The lambda captures the locals by reference. pump returns before they go out of scope.
  shown.screen->sendText(text, [&](const Error& e, const Message& m) {
    code = e.code;
    sent = m;
  });
  pump([&] { return code != -100; });
  return {sent, code};
}

bool ScreenFixture::chooseInSheet(const std::string& title) {
  // Until the sheet is up and has risen: no view from it to the window still moving.
  bool risen = pump([] {
    auto view = std::static_pointer_cast<ui::View>(ui::driving::visibleAlert());
    if (!view) return false;
    for (; view; view = view->superview()) {
      // The sheet counts as still rising while the sheet itself or any of its ancestors is
      // animating.
      if (ui::hasRunningAnimations(*view)) return false;
    }
    return true;
  });
  return risen && ui::driving::tapAlertButton(title);
}

}  // namespace kits::messaging
