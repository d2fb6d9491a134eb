// Gallery entries of the user's own lists: launched, signed up and liked, each full, empty and
// failed, and a row swiped open on its "删除" button. The lists come from the devserver's
// fixtures; empty and failed answers are one-time answers. A failed or empty entry comes before
// the full one of its list, because the full answer is cached and a later load would show it.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "app/view_finder.h"
#include "devserver/dev_server.h"
#include "platform/base/value.h"
#include "platform/kits/hud/toast_view.h"
#include "platform/ui/app/window.h"
#include "tvl_ios/invitation/mine/TVLMyCollectionVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSendInvitationsVC.h"
#include "tvl_ios/invitation/mine/TVLPersonalSignUpInvitationsVC.h"

namespace client {
namespace {

constexpr const char* kLaunched = "interface=Invite&api=LaunchInviteList";
constexpr const char* kSignedUp = "interface=Invite&api=MyRegistList";
constexpr const char* kLikedActivities = "interface=Event&api=ActivityCollectList";
constexpr const char* kLikedInvitations = "interface=Invite&api=InviteCollectList";

enum class Shown { Full, Empty, Failed, Swiped };

constexpr char kRefusal[] = "服务器开小差了";

// Answers the next request of each method with an empty list or a refusal.
void answerNext(GalleryStage& stage, Shown shown, const std::string& method,
                const base::Value& empty) {
  if (!stage.server() || (shown != Shown::Empty && shown != Shown::Failed)) return;
  base::Value answer = shown == Shown::Empty
                           ? base::Value{{"code", 200}, {"msg", "成功"}, {"data", empty}}
                           : base::Value{{"code", 500}, {"msg", kRefusal}};
  stage.server()->addOneTimeAnswer(method, devserver::Answer::json(answer));
}

// Waits until nothing is loading, then lets the refresh after a cached page end too, and a
// refusal's toast go (the clock skips the time it shows).
void waitForLists(GalleryStage& stage, const std::function<bool()>& loading) {
  stage.waitUntil([&] { return !loading(); });
  stage.settle();
  if (auto toast = kits::ToastView::toastForView(*stage.window()))
    stage.skipAhead(toast->duration());
  stage.waitUntil([&] {
    return !loading() &&
           !findViewShowing(std::shared_ptr<ui::View>(stage.window()), kRefusal).has_value();
  });
}

void openRow(const std::shared_ptr<ui::TableView>& table, const ui::IndexPath& indexPath) {
  if (auto cell = std::dynamic_pointer_cast<kits::SwipeTableCell>(
          table->cellForRowAtIndexPath(indexPath))) {
    cell->showSwipe(kits::SwipeDirection::RightToLeft, false);
  }
}

void launchedList(GalleryStage& stage, Shown shown) {
  answerNext(stage, shown, kLaunched, base::Value::array());
  auto screen = std::make_shared<TVLPersonalSendInvitationsVC>();
  push(stage, screen);
  waitForLists(stage, [screen] { return screen->invitationAPIManager()->isLoading(); });
  if (shown == Shown::Swiped) openRow(screen->invitaitonTable(), {0, 0});
}

void signedUpList(GalleryStage& stage, Shown shown) {
  answerNext(stage, shown, kSignedUp, base::Value::object());
  auto screen = std::make_shared<TVLPersonalSignUpInvitationsVC>();
  push(stage, screen);
  waitForLists(stage, [screen] { return screen->invitationAPIManager()->isLoading(); });
}

void likedList(GalleryStage& stage, Shown shown, bool invitations) {
  answerNext(stage, shown, kLikedActivities,
             {{"collectNum", 0}, {"isOnInvite", "0"}, {"activity", base::Value::array()}});
  answerNext(stage, shown == Shown::Failed ? Shown::Full : shown, kLikedInvitations,
             {{"collectNum", 0}, {"invite", base::Value::array()}});
  auto screen = std::make_shared<TVLMyCollectionVC>();
  push(stage, screen);
  auto loading = [screen] {
    return screen->activityAPIManager()->isLoading() || screen->inviteAPIManager()->isLoading();
  };
  waitForLists(stage, loading);
  if (invitations) {
    screen->invCollectionBtnClick();
    waitForLists(stage, loading);
  }
  if (shown == Shown::Swiped) openRow(screen->activityTable(), {0, 0});
}

}  // namespace

void registerMyListEntries(GalleryRegistry& registry) {
  registry.add({"my_launched_failed", "我发起的: the first load failed",
                [](GalleryStage& s) { launchedList(s, Shown::Failed); }});
  registry.add({"my_launched_empty", "我发起的: nothing launched",
                [](GalleryStage& s) { launchedList(s, Shown::Empty); }});
  registry.add({"my_launched",
                "我发起的: the launched invitations",
                [](GalleryStage& s) { launchedList(s, Shown::Full); },
                {"国家大剧院《茶馆》"}});
  registry.add({"my_launched_swiped", "我发起的: a row swiped open on its delete button",
                [](GalleryStage& s) { launchedList(s, Shown::Swiped); }});
  registry.add({"my_signed_up_failed", "我报名的: the first load failed",
                [](GalleryStage& s) { signedUpList(s, Shown::Failed); }});
  registry.add({"my_signed_up_empty", "我报名的: nothing signed up for",
                [](GalleryStage& s) { signedUpList(s, Shown::Empty); }});
  registry.add({"my_signed_up", "我报名的: confirmed and not confirmed sections",
                [](GalleryStage& s) { signedUpList(s, Shown::Full); }});
  registry.add({"my_liked_failed", "我喜欢的: the liked activities failed to load",
                [](GalleryStage& s) { likedList(s, Shown::Failed, false); }});
  registry.add({"my_liked_empty", "我喜欢的: nothing liked",
                [](GalleryStage& s) { likedList(s, Shown::Empty, false); }});
  registry.add({"my_liked_activities", "我喜欢的: the liked activities, totals in the tabs",
                [](GalleryStage& s) { likedList(s, Shown::Full, false); }});
  registry.add({"my_liked_invitations", "我喜欢的: the liked invitations page",
                [](GalleryStage& s) { likedList(s, Shown::Full, true); }});
  registry.add({"my_liked_swiped", "我喜欢的: an activity swiped open on its delete button",
                [](GalleryStage& s) { likedList(s, Shown::Swiped, false); }});
}

}  // namespace client
