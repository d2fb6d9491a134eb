// The view model of a custom message in a conversation: the message's custom body (its content
// is the JSON of an invitation card or a text notice) and the bubble style, 3 for a message the
// user sent and 1 for one received. Main thread only.
#pragma once

#include <string>

#include "platform/kits/messaging/bubble_view.h"

class TVLBubbleViewModelCustomize : public kits::messaging::BubbleViewModel {
 public:
  explicit TVLBubbleViewModelCustomize(const kits::messaging::Message& message);

  std::string className() const override { return "TVLBubbleViewModelCustomize"; }

  const kits::messaging::MessageBody& bodyCustomized() const { return bodyCustomized_; }

 private:
  kits::messaging::MessageBody bodyCustomized_;
};
