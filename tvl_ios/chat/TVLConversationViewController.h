// The one-to-one chat screen of a messaging person, as the facade opens it. For now it carries
// the person and its title only; the conversation view of the chat module takes its place.
// Main thread only.
#pragma once

#include "platform/kits/messaging/person.h"
#include "platform/ui/controllers/view_controller.h"

class TVLConversationViewController : public ui::ViewController {
 public:
  explicit TVLConversationViewController(kits::messaging::Person person);

  const kits::messaging::Person& person() const { return person_; }

  void viewDidLoad() override;

 private:
  kits::messaging::Person person_;
};
