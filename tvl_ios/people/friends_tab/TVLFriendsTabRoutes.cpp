/*
 * Builds each destination screen, configures it where needed, and either pushes it on the tab's
 * stack or presents it wrapped in its own navigation controller. Pushing needs the host to sit in
 * a navigation stack, and without one the screen is built and then dropped.
 */
#include "tvl_ios/people/friends_tab/TVLFriendsTabRoutes.h"

#include <memory>

#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/account/activation/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/register/TVLRegisterStepOneVC.h"
#include "tvl_ios/chat/tribe/choose_contacts/TVLChoseContactsViewController.h"
#include "tvl_ios/chat/tribe/tribe_list/TVLTribeListVC.h"
#include "tvl_ios/people/add_friend/TVLAddFriendsVC.h"
#include "tvl_ios/people/contacts/TVLContactsVC.h"
#include "tvl_ios/people/my_friends/TVLMyFriendsVC.h"
#include "tvl_ios/people/new_friends/TVLNewFriendsVC.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"

namespace {

// A host with no navigation controller pushes nothing, and the tap has no visible effect.
void push(ui::ViewController& host, std::shared_ptr<ui::ViewController> screen) {
  if (auto navigation = host.navigationController()) navigation->pushViewController(screen, true);
}

}  // namespace

void TVLFriendsOpenNewFriends(ui::ViewController& host) {
  push(host, std::make_shared<TVLNewFriendsVC>());
}

void TVLFriendsOpenMyFriends(ui::ViewController& host) {
  push(host, std::make_shared<TVLMyFriendsVC>());
}

void TVLFriendsOpenTribeList(ui::ViewController& host) {
  push(host, std::make_shared<TVLTribeListVC>());
}

void TVLFriendsOpenContacts(ui::ViewController& host) {
  push(host, std::make_shared<TVLContactsVC>());
}

// The user ID is set before the push, so the screen has it from its first load.
void TVLFriendsOpenPerson(ui::ViewController& host, const std::string& userID) {
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  personal->setUserID(userID);
  push(host, personal);
}

void TVLFriendsOpenAddFriend(ui::ViewController& host) {
  // The add-friend screen gets its own navigation controller, so it can push further screens
  // inside the presented stack.
  host.presentViewController(
      std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLAddFriendsVC>()), true);
}

void TVLFriendsOpenCreateTribe(ui::ViewController& host) {
  auto chooser = std::make_shared<TVLChoseContactsViewController>();
  // The mode is set before the push, so the chooser opens in create-a-tribe mode.
  chooser->setCurrentType(TVLChooserMode::kCreate);
  push(host, chooser);
}

void TVLFriendsOpenSignIn(ui::ViewController& host) {
  auto navigation = host.navigationController();
  if (!navigation) return;
  // Unlike activation, sign-in is presented by the navigation controller rather than the tab, and
  // nothing opens when there is none.
  navigation->presentViewController(
      std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLRegisterStepOneVC>()),
      true);
}

void TVLFriendsOpenActivation(ui::ViewController& host) {
  // Activation is presented by the host itself, wrapped in a new navigation controller.
  host.presentViewController(std::make_shared<TVLBaseNavigationController>(
                                 std::make_shared<TVLRegisterActiveViewController>()),
                             true);
}
