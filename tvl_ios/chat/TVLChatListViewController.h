// The chat tab's screen: the messaging kit's conversation list, made by the kit's factory with
// the facade's kit object (null when messaging did not start). Its list grows with the kit's.
// Main thread only.
#pragma once

#include "platform/kits/messaging/conversation_list_controller.h"

class TVLChatListViewController : public kits::messaging::ConversationListController {
 public:
  void viewDidLoad() override;
};
