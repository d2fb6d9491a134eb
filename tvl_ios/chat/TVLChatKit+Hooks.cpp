// The kit-wide hooks about profiles and appearance, installed at launch and at every sign-in. For
// now they install nothing; the message hooks live in the files beside this one.
#include "tvl_ios/chat/TVLChatKit.h"

void TVLChatKit::setAudioCategory() {}
void TVLChatKit::setAvatarStyle() {}
void TVLChatKit::setProfile() {}
void TVLChatKit::setMaxBubbleWidth() {}
void TVLChatKit::customUISkin() {}
void TVLChatKit::enableTribeAtMessage() {}
