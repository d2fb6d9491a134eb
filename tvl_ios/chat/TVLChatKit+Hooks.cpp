// The messaging hooks the facade installs: kit-wide ones at launch and at every sign-in, and the
// per-screen ones at every opening of a conversation. For now they install nothing; profiles,
// appearance, message hooks, sounds and the push hand-off fill them in.
#include "tvl_ios/chat/TVLChatKit.h"

void TVLChatKit::handleAPNSPush() {}
void TVLChatKit::listenMyMessageLife() {}
void TVLChatKit::setAudioCategory() {}
void TVLChatKit::setAvatarStyle() {}
void TVLChatKit::setProfile() {}
void TVLChatKit::setMaxBubbleWidth() {}
void TVLChatKit::listenNewMessage() {}
void TVLChatKit::setNotificationBlock() {}
void TVLChatKit::listenOnClickAvatar() {}
void TVLChatKit::listenOnClickUrl() {}
void TVLChatKit::listenOnPreviewImage() {}
void TVLChatKit::customUISkin() {}
void TVLChatKit::enableTribeAtMessage() {}

void TVLChatKit::addInputViewPluginToConversationController(const ConversationScreen&) {}
void TVLChatKit::showCustomEmotionWithConversationController(const ConversationScreen&) {}
void TVLChatKit::showCustomMessageWithConversationController(const ConversationScreen&) {}
void TVLChatKit::setMessageMenuToConversationController(const ConversationScreen&) {}
