/*
 * Runs the chat at once while the user's free chats allow it. Otherwise it asks in an alert, and
 * only the answer with index 1 ("扣除") runs the payment callback.
 */
#include "tvl_ios/chat/shared/TVLChatAllowance.h"

#include "platform/base/format.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"

void TVLChatWithinAllowance(long long freeChats, bool notFree, const std::function<void()>& chat,
                            std::function<void()> pay) {
  if (TVLUserPassport::userCanChatWithMaxNum(freeChats, notFree)) {
    chat();
    return;
  }
  showAlertViewWithTitle(
      "今天的聊天次数已用光", base::format("是否扣除%@个Tamblet来聊天", "1"), "取消", {"扣除"},
      [pay = std::move(pay)](long index) {
        // Index 1 is the only answer that pays; any other answer closes the alert and opens no
        // chat. `pay` was moved into this callback, so the alert's callback holds the only copy.
        if (index == 1) pay();
      },
      nullptr);
}
