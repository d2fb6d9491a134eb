#include "tvl_ios/chat/TVLNewMsgNotifyViewController.h"

#include "platform/ui/controllers/navigation_controller.h"

void TVLNewMsgNotifyViewController::viewDidLoad() {
  TVLBaseViewController::viewDidLoad();
  createNavBarViewTitle("新消息通知", "", std::nullopt,
                        &TVLNewMsgNotifyViewController::backSuperVC);
}

void TVLNewMsgNotifyViewController::backSuperVC() {
  if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
