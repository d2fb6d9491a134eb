// Conversation screens of two kits shown in windows of their own, against the in-process relay.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/kits/messaging/message_cell.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "tests/platform/kits/messaging/messaging_fixture.h"

namespace kits::messaging {

// The application's subclass, as the chat screens make it.
class AppScreen : public ConversationViewController {
 public:
  int loads = 0;
  void viewDidLoad() override {
    ConversationViewController::viewDidLoad();
    ++loads;
  }
};

struct ShownScreen {
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<AppScreen> screen;
};

class ScreenFixture : public MessagingFixture {
 protected:
  // `client`'s screen of its conversation with `peer`, in a window of its own, `width` points
  // wide.
  ShownScreen show(Client& client, const std::string& peer, double width = 375);
  ShownScreen showConversation(Client& client, const Conversation& conversation,
                               double width = 375);
  // The message's cell after a layout pass (null when it is not on screen).
  std::shared_ptr<MessageCell> cell(const ShownScreen& shown, const std::string& messageId);
  // Sends from the screen and waits for the completion; the message and its error code.
  std::pair<Message, int> sendFrom(const ShownScreen& shown, const std::string& text);
  // Waits for the alert sheet to rise and taps `title` on it; false when it never rose (a sheet
  // animated under a manual clock rises only as that clock moves) or has no such button.
  bool chooseInSheet(const std::string& title);
};

}  // namespace kits::messaging
