// The day's free chats with another user, shared by the screens that open a paid chat.
// Main thread only.
#pragma once

#include <functional>

// Within the allowance (or when chatting costs nothing) `chat` runs at once; past it the user is
// asked "今天的聊天次数已用光" and `pay` runs on "扣除".
void TVLChatWithinAllowance(long long freeChats, bool notFree, const std::function<void()>& chat,
                            std::function<void()> pay);
