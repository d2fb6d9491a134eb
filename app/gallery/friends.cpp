// Gallery entries of the friends tab: signed out, under the activation prompt, with the
// import row and with its pop-up, and the new-friends list with its countdowns and a swiped
// row. The lists come from the built-in devserver's fixtures; the new friends are made the
// given hours ago, so their countdowns run from the moment the gallery is drawn.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/file_io.h"
#include "platform/base/value.h"
#include "tvl_ios/people/friends_tab/TVLFriendsViewController.h"
#include "tvl_ios/people/new_friends/TVLNewFriendsVC.h"
#include "tvl_ios/people/shared/TVLFriendRowNibs.h"
#include "tvl_ios/session/TVLUserPassport.h"
#include "tvl_ios/ui/lists/TVLRefreshTableView.h"

namespace client {
namespace {

constexpr char kUser[] = "10001";

// The tab for a user of `status` (-1: nobody), waiting for its list when it shows one.
std::shared_ptr<TVLFriendsViewController> friendsTab(GalleryStage& stage, long long status) {
  signInForEntry(stage, kUser);
  if (status < 0) {
    TVLUserPassport::logout();
  } else {
    TVLUserPassport::setUserAccountStatusWithStatus(status);
  }
  auto tab = std::make_shared<TVLFriendsViewController>();
  showInNavigation(stage, tab);
  if (status == 1 || status == 3) {
    stage.waitUntil([&] { return !tab->recommendFriends().empty(); });
  }
  return tab;
}

// The fixture's new friends, each made `hours` ago in the device's clock, as the next answer.
void newFriendsMadeRecently(GalleryStage& stage) {
  devserver::DevServer* server = stage.server();
  if (!server) return;
  auto text = base::readFile(server->fixturesDir() + "/FriendsManager/ApplyFriends.json");
  auto answer = text ? base::parseJson(*text) : std::nullopt;
  if (!answer || !(*answer)["data"].is_array()) return;
  const double hoursAgo[] = {2.5, 30, 5, 11, 23, 26, 3, 20, 40, 48, 60, 72};
  size_t i = 0;
  for (auto& row : (*answer)["data"]) {
    double made = base::now() - hoursAgo[i++ % std::size(hoursAgo)] * 3600;
    row["createTime"] = base::formatDate(made, "yyyy-MM-dd HH:mm:ss", base::TimeZone::device());
  }
  server->addOneTimeAnswer("interface=FriendsManager&api=ApplyFriends",
                           devserver::Answer::json(*answer));
}

std::shared_ptr<TVLNewFriendsVC> newFriends(GalleryStage& stage) {
  signInForEntry(stage, kUser);
  newFriendsMadeRecently(stage);
  auto list = std::make_shared<TVLNewFriendsVC>();
  push(stage, list);
  stage.waitUntil([&] { return !list->friendList().empty(); });
  return list;
}

}  // namespace

void registerFriendsEntries(GalleryRegistry& registry) {
  registry.add({"friends_tab", "friends tab: the import row, the entries and recommendations",
                [](GalleryStage& stage) { friendsTab(stage, 1); }});
  registry.add({"friends_tab_signed_out", "friends tab: signed out, the sign-in prompt",
                [](GalleryStage& stage) { friendsTab(stage, -1); }});
  registry.add({"friends_tab_activation", "friends tab: status 2, the activation prompt",
                [](GalleryStage& stage) { friendsTab(stage, 2); }});
  registry.add({"friends_tab_popup", "friends tab: the add pop-up",
                [](GalleryStage& stage) { friendsTab(stage, 3)->showPopView(); }});
  registry.add({"new_friends", "new friends: requests, recommendations with countdowns, friends",
                [](GalleryStage& stage) { newFriends(stage); }});
  registry.add(
      {"new_friends_swiped", "new friends: a row swiped open", [](GalleryStage& stage) {
         auto list = newFriends(stage);
         auto cell = std::dynamic_pointer_cast<TVLNewFriendListCell>(
             list->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 0)));
         if (cell) cell->showSwipe(kits::SwipeDirection::RightToLeft, false);
       }});
}

}  // namespace client
