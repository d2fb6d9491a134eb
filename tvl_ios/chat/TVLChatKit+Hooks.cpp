// The messaging hooks the facade installs: kit-wide ones at launch and at every sign-in, and the
// per-screen ones at every opening of a conversation. For now they install nothing; message
// hooks, sounds and the push hand-off fill them in (profiles and looks: +Profiles.cpp).
#include "tvl_ios/chat/TVLChatKit.h"

void TVLChatKit::handleAPNSPush() {}
void TVLChatKit::listenMyMessageLife() {}
void TVLChatKit::listenNewMessage() {}
void TVLChatKit::setNotificationBlock() {}
void TVLChatKit::listenOnClickAvatar() {}
void TVLChatKit::listenOnClickUrl() {}
void TVLChatKit::listenOnPreviewImage() {}

void TVLChatKit::addInputViewPluginToConversationController(const ConversationScreen&) {}
void TVLChatKit::showCustomEmotionWithConversationController(const ConversationScreen&) {}
void TVLChatKit::showCustomMessageWithConversationController(const ConversationScreen&) {}
void TVLChatKit::setMessageMenuToConversationController(const ConversationScreen&) {}
