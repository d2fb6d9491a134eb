// The chat screen of a messaging person or of a tribe, as the facade opens it. For now it
// carries whom it talks to and its title only; the conversation view of the chat module takes
// its place. Main thread only.
#pragma once

#include <optional>

#include "platform/kits/messaging/message.h"
#include "platform/kits/messaging/person.h"
#include "platform/ui/controllers/view_controller.h"

class TVLConversationViewController : public ui::ViewController {
 public:
  explicit TVLConversationViewController(kits::messaging::Person person);
  // A tribe's conversation, titled with the tribe's name.
  explicit TVLConversationViewController(kits::messaging::Tribe tribe);

  // The person of a one-to-one conversation (empty for a tribe's).
  const kits::messaging::Person& person() const { return person_; }
  // The tribe of a tribe's conversation.
  const std::optional<kits::messaging::Tribe>& tribe() const { return tribe_; }

  void viewDidLoad() override;

 private:
  kits::messaging::Person person_;
  std::optional<kits::messaging::Tribe> tribe_;
};
