#include "tvl_ios/chat/TVLChatListViewController.h"

#include "platform/ui/drawing/color.h"
#include "platform/ui/views/view.h"

// The kit list's own setup runs first, then the background turns white.
void TVLChatListViewController::viewDidLoad() {
  kits::messaging::ConversationListController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
}
