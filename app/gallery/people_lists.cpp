// Gallery entries of the people lists: the contacts with their distances, a search over them,
// a row swiped open on its delete button, the empty contacts list, my friends, the add-friend
// search with a result and with nobody found, and the blacklist. Rows come from the
// devserver's fixtures, avatars from its sample photos.
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/answer.h"
#include "devserver/dev_server.h"
#include "platform/base/settings.h"
#include "platform/kits/messaging/messaging_kit.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/chat/shared/TVLChatKit.h"
#include "tvl_ios/people/add_friend/TVLAddFriendsVC.h"
#include "tvl_ios/people/blacklist/TVLBlacklistViewController.h"
#include "tvl_ios/people/contacts/TVLContactsVC.h"
#include "tvl_ios/people/my_friends/TVLMyFriendsVC.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace client {
namespace {

// These strings are the keys under which addOneTimeAnswer replaces the devserver's answer for a
// single request.
constexpr const char* kContactsList = "interface=User&api=LinkmanList";
constexpr const char* kSearchUser = "interface=FriendsManager&api=SearchUser";
constexpr const char* kMembersInfo = "interface=Group&api=getMembersInfo";

// The contacts screen once its rows and the first avatars are in; the own position is in the
// fixtures' city, so the distances read as a few kilometres.
std::shared_ptr<TVLContactsVC> contacts(GalleryStage& stage) {
  signInForEntry(stage, "12");
  // The position is set before the screen is made, so the distances the rows show are measured
  // from it.
  TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2741"}, {"longitude", "120.1551"}});
  auto screen = std::make_shared<TVLContactsVC>();
  push(stage, screen);
  // Three conditions must hold together: rows have arrived, the HUD is gone and the header has
  // stopped refreshing. Waiting on rows alone could capture the spinner.
  stage.waitUntil([&] {
    return !screen->contactsArray().empty() && !screen->chatHUD()->isShown() &&
           !screen->myTableView()->header()->isRefreshing();
  });
  stage.settle();
  return screen;
}

void contactsSearch(GalleryStage& stage) {
  auto screen = contacts(stage);
  const auto& field = screen->friendSearchBar()->searchField();
  // The field gets focus first, so the text arrives the way typed text would and the search runs
  // on it.
  field->becomeFirstResponder();
  field->insertText("li");
  stage.settle();
}

void contactsSwiped(GalleryStage& stage) {
  auto screen = contacts(stage);
  // Lays out the table so that row 1 of section 0 has a cell to fetch.
  screen->myTableView()->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<kits::SwipeTableCell>(
      screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 0)));
  // A right-to-left swipe, without animation, opens the row on its trailing button. A row that is
  // not a swipe cell is left closed.
  if (cell) cell->showSwipe(kits::SwipeDirection::RightToLeft, false);
  stage.settle();
}

void contactsEmpty(GalleryStage& stage) {
  if (stage.server()) {
    // The empty array is registered before the screen is pushed, so the screen's first contacts
    // request receives no rows.
    stage.server()->addOneTimeAnswer(
        kContactsList,
        devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", base::Value::array()}}));
  }
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLContactsVC>();
  push(stage, screen);
  // With no rows to wait for, the entry instead waits for the exception view to become visible.
  stage.waitUntil([&] { return !screen->exceptionView()->isHidden(); });
  stage.settle();
}

void myFriends(GalleryStage& stage) {
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLMyFriendsVC>();
  push(stage, screen);
  stage.waitUntil([&] { return !screen->myFriendsAry().empty() && !screen->chatHUD()->isShown(); });
  stage.settle();
}

// A presented add-friend screen after a search for `phone`.
std::shared_ptr<TVLAddFriendsVC> addFriend(GalleryStage& stage, const std::string& phone) {
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLAddFriendsVC>();
  auto root = std::make_shared<TVLBaseViewController>();
  // A plain root inside a navigation controller is shown first, so the add-friend screen can be
  // presented over it in a navigation controller of its own.
  stage.show(std::make_shared<TVLBaseNavigationController>(root));
  root->presentViewController(std::make_shared<TVLBaseNavigationController>(screen), false);
  // Settling lets the presentation finish before any text goes into the field.
  stage.settle();
  screen->searchTextField()->insertText(phone);
  // Calling the return-key handler directly starts the search for the inserted number.
  screen->textFieldShouldReturn(screen->searchTextField());
  stage.waitUntil([&] { return !screen->searchUserManager()->isLoading(); });
  stage.settle();
  return screen;
}

void addFriendNobody(GalleryStage& stage) {
  if (stage.server()) {
    // The empty answer is registered before the search runs, so the number finds nobody.
    stage.server()->addOneTimeAnswer(
        kSearchUser,
        devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", base::Value::array()}}));
  }
  addFriend(stage, "13900001111");
}

// The blacklist of user "12", signed in to messaging, with three people on it; they leave the
// list and the session ends with the entry.
void blacklist(GalleryStage& stage) {
  signInForEntry(stage, "12");
  auto chat = TVLChatKit::sharedInstance();
  bool signedIn = false;
  chat->loginWithUserID(
      "im12", "pw12", [&] { signedIn = true; }, [&](const kits::Error&) { signedIn = true; });
  stage.waitUntil([&] { return signedIn; });
  auto kit = chat->messagingKit();
  if (!kit || !kit->core()->loginService()->isCurrentLogined()) return;
  // These IDs must match the userID values in the members-info answer built below.
  const std::vector<std::string> ids = {"20000", "20003", "20007"};
  std::string appKey = base::Settings::shared().string("messaging.app_key");
  // Each addition is awaited before the next one starts, so all three are done before the screen
  // loads.
  for (const std::string& id : ids) {
    bool done = false;
    kit->core()->contactService()->addToBlacklist(kits::messaging::Person(id, appKey),
                                                  [&](const kits::Error&) { done = true; });
    stage.waitUntil([&] { return done; });
  }
  // A null shared_ptr with a deleter runs the deleter when the stage drops it. At that point the
  // three people are removed and messaging logs out. The lambda copies kit, ids and appKey because
  // this function has returned by then.
  stage.keepAlive(std::shared_ptr<void>(nullptr, [kit, ids, appKey](void*) {
    for (const std::string& id : ids) {
      kit->core()->contactService()->removeFromBlacklist(kits::messaging::Person(id, appKey),
                                                         nullptr);
    }
    kit->core()->loginService()->asyncLogoutWithCompletion(nullptr);
  }));
  // Without a devserver no answer is registered, and the wait below relies on whatever the members
  // request returns.
  if (stage.server()) {
    base::Value rows = base::Value::array();
    for (const auto& [name, id, job, duties] : {std::tuple{"小林", "20000", "互联网", "工程师"},
                                                std::tuple{"周舟", "20003", "法律", "律师"},
                                                std::tuple{"唐果", "20007", "医疗", "护士"}}) {
      // Each row carries an empty userImg together with the ID, name, job and duties from the
      // tuple.
      rows.push_back(
          {{"userID", id}, {"userName", name}, {"userImg", ""}, {"job", job}, {"duties", duties}});
    }
    stage.server()->addOneTimeAnswer(
        kMembersInfo, devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", rows}}));
  }
  auto screen = std::make_shared<TVLBlacklistViewController>();
  push(stage, screen);
  stage.waitUntil([&] { return !screen->dataSource().empty() && !screen->chatHUD()->isShown(); });
  stage.settle();
}

}  // namespace

void registerPeopleListEntries(GalleryRegistry& registry) {
  registry.add({"contacts", "contacts: rows with age, distance and job line",
                [](GalleryStage& stage) { contacts(stage); }});
  registry.add({"contacts_search", "contacts: searching \"li\"", contactsSearch});
  registry.add(
      {"contacts_swiped", "contacts: a row swiped open on its delete button", contactsSwiped});
  registry.add({"contacts_empty", "contacts: nobody yet", contactsEmpty});
  registry.add({"my_friends", "my friends: the list with its search bar", myFriends});
  registry.add({"add_friend", "add a friend: a number found",
                [](GalleryStage& stage) { addFriend(stage, "13812345678"); }});
  registry.add({"add_friend_nobody", "add a friend: nobody has that number", addFriendNobody});
  registry.add({"blacklist", "the blacklist with three people", blacklist});
}

}  // namespace client
