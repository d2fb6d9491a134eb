/*
 * Sets up a chat screen for a person or a tribe, giving it a title and hiding the bottom bar when
 * it is pushed.
 */
#include "tvl_ios/chat/TVLConversationViewController.h"

#include "platform/ui/drawing/color.h"
#include "platform/ui/views/view.h"

TVLConversationViewController::TVLConversationViewController(kits::messaging::Person person)
    : person_(std::move(person)) {
  // The title is the person's id.
  setTitle(person_.personId());
  setHidesBottomBarWhenPushed(true);
}

TVLConversationViewController::TVLConversationViewController(kits::messaging::Tribe tribe)
    : person_("", ""), tribe_(std::move(tribe)) {
  setTitle(tribe_->name);
  setHidesBottomBarWhenPushed(true);
}

void TVLConversationViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(ui::Color::whiteColor());
}
