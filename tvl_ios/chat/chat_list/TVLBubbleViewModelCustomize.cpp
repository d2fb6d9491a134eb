/*
 * Builds a custom message's view model, keeping a copy of its body and setting the outgoing or
 * incoming bubble style by the message's direction.
 */
#include "tvl_ios/chat/chat_list/TVLBubbleViewModelCustomize.h"

TVLBubbleViewModelCustomize::TVLBubbleViewModelCustomize(const kits::messaging::Message& message)
    : kits::messaging::BubbleViewModel(message), bodyCustomized_(message.body) {
  setBubbleStyle(message.outgoing ? kits::messaging::kBubbleStyleOutgoing
                                  : kits::messaging::kBubbleStyleIncoming);
}
