// The day's free chats with another user, shared by the screens that open a paid chat.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

// Within the allowance (or when chatting costs nothing) `chat` runs at once; past it the user is
// asked "今天的聊天次数已用光" and `pay` runs on "扣除".
void TVLChatWithinAllowance(long long freeChats, bool notFree, const std::function<void()>& chat,
                            std::function<void()> pay);

// A screen's paid chat, for screens with `addContactAPIManager()`, `chatDeductionAPIManager()`
// and `openConversation()`: the other user is added as a contact either way; within the
// allowance the conversation opens at once, past it "扣除" asks for the charge (whose success
// opens it).
template <class Screen>
void TVLStartPaidChat(const std::shared_ptr<Screen>& host, long long freeChats, bool notFree) {
  std::weak_ptr<Screen> weakScreen = host;
  TVLChatWithinAllowance(
      freeChats, notFree,
      [weakScreen] {
        auto screen = weakScreen.lock();
        if (!screen) return;
        screen->addContactAPIManager()->loadData();
        screen->openConversation();
      },
      [weakScreen] {
        auto screen = weakScreen.lock();
        if (!screen) return;
        screen->addContactAPIManager()->loadData();
        screen->chatDeductionAPIManager()->loadData();
      });
}
