// The messaging facade: the one object through which the client uses the messaging kit. Start-up
// initialises the kit through it and, with a stored session, signs in to messaging; the settings
// screen signs out through it; the chat tab and the feedback row reach the kit object and the
// conversations through it.
//
// This part holds what the shell needs: start, sign-in, sign-out, the kit object and opening a
// conversation (one-to-one or a tribe's). The message hooks, push hand-off, forced-logout handling
// and the conversation screens of the chat module grow here. One per process (dropped on a
// simulated relaunch). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/kits/error.h"
#include "platform/kits/messaging/message.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/kits/messaging/person.h"

namespace ui {
class NavigationController;
}  // namespace ui

class TVLChatKit : public std::enable_shared_from_this<TVLChatKit> {
 public:
  static std::shared_ptr<TVLChatKit> sharedInstance();

  // Initialises the messaging kit with the "messaging.app_key" setting. A failed start shows the
  // alert "错误" and start-up goes on without messaging; otherwise, with a stored session, it
  // signs in to messaging with the stored messaging name and password.
  void callThisInDidFinishLaunching();

  // Signs in to messaging; exactly one of `successBlock` and `failedBlock` runs, once. An empty
  // name or password (or no kit object) fails at once with code 2. `preloginedBlock` is never
  // called.
  void callThisAfterISAccountLoginSuccessWithYWLoginId(
      const std::string& loginId, const std::string& passWord,
      std::function<void()> preloginedBlock, std::function<void()> successBlock,
      std::function<void(const kits::Error& error)> failedBlock);

  // Signs out of messaging; when that completes, whatever its outcome, the session is cleared,
  // the statistics client signed off and KTVLLoginStatusChangeNotification posted.
  void logout();

  // The kit object from start-up; null when the kit did not start.
  std::shared_ptr<kits::messaging::MessagingKit> imKit() const { return imKit_; }

  // Opens the one-to-one conversation with `person` on `navigationController`: pops back to its
  // chat screen when one is on the stack, else pushes a new one.
  void openConversationViewControllerWithPerson(
      const kits::messaging::Person& person,
      const std::shared_ptr<ui::NavigationController>& navigationController);

  // The same for the conversation of `tribe`.
  void openConversationViewControllerWithTribe(
      const kits::messaging::Tribe& tribe,
      const std::shared_ptr<ui::NavigationController>& navigationController);

  TVLChatKit() = default;

 private:
  std::shared_ptr<kits::messaging::MessagingKit> imKit_;
};
