/*
 * Opens the screens reachable from the friends tab, starting from a host controller. The list
 * screens, a person's page and the tribe chooser are pushed on the host's navigation stack.
 * Add-friend, sign-in and activation are presented modally, each as the root of its own
 * TVLBaseNavigationController.
 */
#include "tvl_ios/people/TVLFriendsTabRoutes.h"

#include <memory>

#include "platform/ui/controllers/navigation_controller.h"
#include "tvl_ios/account/TVLRegisterActiveViewController.h"
#include "tvl_ios/account/TVLRegisterStepOneVC.h"
#include "tvl_ios/chat/tribe/TVLChoseContactsViewController.h"
#include "tvl_ios/chat/tribe/TVLTribeListVC.h"
#include "tvl_ios/people/TVLAddFriendsVC.h"
#include "tvl_ios/people/TVLContactsVC.h"
#include "tvl_ios/people/TVLMyFriendsVC.h"
#include "tvl_ios/people/TVLNewFriendsVC.h"
#include "tvl_ios/people/TVLOtherPersonalViewController.h"
#include "tvl_ios/shell/TVLBaseNavigationController.h"

namespace {

void push(ui::ViewController& host, std::shared_ptr<ui::ViewController> screen) {
  // A host outside any navigation stack makes every push here do nothing.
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

void TVLFriendsOpenPerson(ui::ViewController& host, const std::string& userID) {
  auto personal = std::make_shared<TVLOtherPersonalViewController>();
  // The id is set before pushing, so the page is never on the stack without its user.
  personal->setUserID(userID);
  push(host, personal);
}

void TVLFriendsOpenAddFriend(ui::ViewController& host) {
  // Presented from the host itself, so it opens even when the host has no navigation controller.
  host.presentViewController(
      std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLAddFriendsVC>()), true);
}

void TVLFriendsOpenCreateTribe(ui::ViewController& host) {
  auto chooser = std::make_shared<TVLChoseContactsViewController>();
  // The chooser opened from here is always in its create mode.
  chooser->setCurrentType(TVLChooserMode::kCreate);
  push(host, chooser);
}

void TVLFriendsOpenSignIn(ui::ViewController& host) {
  // Unlike add-friend and activation, sign-in is presented from the navigation controller, and a
  // host without one opens nothing.
  auto navigation = host.navigationController();
  if (!navigation) return;
  navigation->presentViewController(
      std::make_shared<TVLBaseNavigationController>(std::make_shared<TVLRegisterStepOneVC>()),
      true);
}

void TVLFriendsOpenActivation(ui::ViewController& host) {
  host.presentViewController(std::make_shared<TVLBaseNavigationController>(
                                 std::make_shared<TVLRegisterActiveViewController>()),
                             true);
}
