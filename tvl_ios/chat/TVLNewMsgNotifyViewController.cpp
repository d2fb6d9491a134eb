/*
 * Sets up the screen's bar with the title "新消息通知" and the base screen's back action, after the
 * base setup.
 */
#include "tvl_ios/chat/TVLNewMsgNotifyViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLNewMsgNotifyViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("新消息通知", "", std::nullopt, &TVLBaseViewController::backAction);
}
