// Gallery entries of the people lists: the contacts with their distances, a search over them,
// a row swiped open on its delete button, the empty contacts list, and my friends. Rows come
// from the devserver's fixtures, avatars from its sample photos.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/answer.h"
#include "devserver/dev_server.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/text/search_bar.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/account/TVLUserPassport.h"
#include "tvl_ios/people/TVLContactsVC.h"
#include "tvl_ios/people/TVLMyFriendsVC.h"

namespace client {
namespace {

constexpr const char* kContactsList = "interface=User&api=LinkmanList";

// The contacts screen once its rows and the first avatars are in; the own position is in the
// fixtures' city, so the distances read as a few kilometres.
std::shared_ptr<TVLContactsVC> contacts(GalleryStage& stage) {
  signInForEntry(stage, "12");
  TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2741"}, {"longitude", "120.1551"}});
  auto screen = std::make_shared<TVLContactsVC>();
  push(stage, screen);
  stage.waitUntil([&] {
    return !screen->contactsArray().empty() && !screen->chatHUD()->isShown() &&
           !screen->myTableView()->header()->isRefreshing();
  });
  stage.pause(0.5);
  return screen;
}

void contactsSearch(GalleryStage& stage) {
  auto screen = contacts(stage);
  const auto& field = screen->friendSearchBar()->searchField();
  field->becomeFirstResponder();
  field->insertText("li");
  stage.pause(0.3);
}

void contactsSwiped(GalleryStage& stage) {
  auto screen = contacts(stage);
  screen->myTableView()->layoutIfNeeded();
  auto cell = std::dynamic_pointer_cast<kits::SwipeTableCell>(
      screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 0)));
  if (cell) cell->showSwipe(kits::SwipeDirection::RightToLeft, false);
  stage.pause(0.3);
}

void contactsEmpty(GalleryStage& stage) {
  if (stage.server()) {
    stage.server()->addOneTimeAnswer(
        kContactsList,
        devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", base::Value::array()}}));
  }
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLContactsVC>();
  push(stage, screen);
  stage.waitUntil([&] { return !screen->exceptionView()->isHidden(); });
  stage.pause(0.3);
}

void myFriends(GalleryStage& stage) {
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLMyFriendsVC>();
  push(stage, screen);
  stage.waitUntil([&] { return !screen->myFriendsAry().empty() && !screen->chatHUD()->isShown(); });
  stage.pause(0.5);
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
}

}  // namespace client
