// The conversation screen the facade opens: the messaging kit's conversation screen, made by the
// kit's factory (makeControllerWithKit<TVLChatViewController>), with the client's own dark bar.
// Its back button pops it; the right button opens the other user's page of a one-to-one
// conversation or the information of a tribe's (none for the service's feedback account). A
// tribe conversation closes itself when its tribe is dissolved, when the user is expelled from it
// or when the user leaves it. The kit's notices show as hints on the window. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/kits/messaging/conversation_view_controller.h"
#include "platform/kits/messaging/message.h"
#include "tvl_ios/screen/TVLScreenMixin.h"
#include "tvl_ios/ui/feedback/UIViewController+HUD.h"

namespace ui {
class Button;
}

class TVLChatViewController : public kits::messaging::ConversationViewController,
                              public UIViewControllerHUD,
                              public TVLScreenMixin {
 public:
  TVLChatViewController();
  ~TVLChatViewController() override;

  // The tribe of a tribe conversation, set while the bar is built.
  const std::optional<kits::messaging::Tribe>& tribe() const { return tribe_; }
  // The conversation when it is a tribe's.
  std::optional<kits::messaging::Conversation> tribeConversation() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  void setupNavBar();
  void goToPersonalVC();
  void gotoTribeInfoVC();
  void backSuperVC();

  // The bar's buttons; null before the view loads (the right one also for the feedback account).
  const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
  const std::shared_ptr<ui::Button>& rightButton() const { return rightButton_; }

 private:
  std::string description() const;
  void addTribeCallbackBlocks();
  void removeTribeCallbackBlocks();
  // A tribe report closes the screen when it is about this screen's tribe.
  bool isOwnTribe(const std::string& tribeId) const;

  std::optional<kits::messaging::Tribe> tribe_;
  std::shared_ptr<ui::Button> backButton_;
  std::shared_ptr<ui::Button> rightButton_;
};
