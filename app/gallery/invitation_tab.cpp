// Gallery entries of the invitations tab: each page with the devserver's lists, the filter
// open, a failed first load, the circle page's gate signed out, the location-off view and the
// first-visit tip.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "devserver/dev_server.h"
#include "platform/base/user_defaults.h"
#include "platform/kits/location/location_manager.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "tvl_ios/invitation/feed/TVLInvitationVC.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace client {
namespace {

using Tab = TVLInvitationVC;

// Chooses whether invitationTabShowTab stores an activated user or logs out before the tab is
// built.
enum class Session { kActivated, kSignedOut };

// The defaults are an activated user, no first-visit tip and location allowed. Positional
// initialisation fills the fields in order, so {Session::kActivated, false, false} turns location
// off.
struct InvitationTabSetting {
  Session session = Session::kActivated;
  bool tip = false;
  bool locationOn = true;
};

// The tab inside a tab bar, resting on `page` once its list has answered.
std::shared_ptr<TVLInvitationVC> invitationTabShowTab(GalleryStage& stage, int page,
                                                      InvitationTabSetting setting = {}) {
  // An activated session stores a user record and account status 3; a signed-out session only logs
  // out.
  if (setting.session == Session::kActivated) {
    TVLUserPassport::storageUserInfo({{"userID", "12"}, {"userName", "小林"}});
    TVLUserPassport::setUserAccountStatusWithStatus(3);
  } else {
    TVLUserPassport::logout();
  }
  base::UserDefaults& defaults = base::UserDefaults::standard();
  // Removing the key lets the tab treat this as a first visit and show the tip; storing "isFirst"
  // under it suppresses the tip.
  if (setting.tip) {
    defaults.removeObjectForKey(kTVLisFirstIntoInvFinder);
  } else {
    defaults.setObject("isFirst", kTVLisFirstIntoInvFinder);
  }
  // Location services always stay enabled; only the authorization changes. The location-off entry
  // therefore shows a denied permission, not services switched off.
  kits::testing::setLocationServicesEnabled(true);
  kits::testing::setLocationAuthorizationStatus(
      setting.locationOn ? kits::LocationAuthorizationStatus::kAuthorizedWhenInUse
                         : kits::LocationAuthorizationStatus::kDenied);
  auto tab = std::make_shared<TVLInvitationVC>();
  auto tabs = std::make_shared<ui::TabBarController>();
  // The tab sits in a base navigation controller that is the tab bar's only tab, as the
  // application shows it.
  tabs->setViewControllers({std::make_shared<TVLBaseNavigationController>(tab)}, false);
  stage.show(tabs);
  // Each predicate captures the page's manager at the moment answered(index) is called. A page
  // with no manager at that moment counts as answered straight away.
  auto answered = [tab](int index) {
    const auto& manager = tab->page(index).manager;
    return std::function<bool()>([manager] { return !manager || !manager->isLoading(); });
  };
  // The recommended page is always waited for first, because the tab opens on it.
  stage.waitUntil(answered(Tab::kRecommendPage));
  if (page != Tab::kRecommendPage) {
    double width = ui::Screen::mainScreen().bounds().width();
    // Other pages are reached by scrolling the main scroll view one screen width per page. For
    // example, page 2 on a 375-point-wide screen gives an offset of 750.
    tab->mainScrollView()->setContentOffset(ui::Point{page * width, 0});
    stage.waitUntil(answered(page));
  }
  // Lets the layout settle after the last load before the tab is returned.
  stage.settle();
  return tab;
}

void recommended(GalleryStage& stage) {
  invitationTabShowTab(stage, Tab::kRecommendPage);
}
void latest(GalleryStage& stage) {
  invitationTabShowTab(stage, Tab::kLatestPage);
}
void nearby(GalleryStage& stage) {
  // The location is stored before the tab is built, so the nearby list is requested from this
  // point.
  TVLUserPassport::setCurrentCLLocation({{"latitude", "39.915"}, {"longitude", "116.390"}});
  invitationTabShowTab(stage, Tab::kNearbyPage);
}
void circle(GalleryStage& stage) {
  invitationTabShowTab(stage, Tab::kCirclePage);
}
void circleSignedOut(GalleryStage& stage) {
  // Only the session is given, so the tip stays off and location stays allowed.
  invitationTabShowTab(stage, Tab::kCirclePage, {Session::kSignedOut});
}
void filterOpen(GalleryStage& stage) {
  auto tab = invitationTabShowTab(stage, Tab::kRecommendPage);
  // Opens the filter's drop-down over the recommended page after its list has answered.
  tab->filterBtn()->show();
  stage.settle();
}
void invitationTabFailed(GalleryStage& stage) {
  // The failure answers only the first list request, so the retry gets the usual answer. Without a
  // devserver the entry shows an ordinary load.
  if (devserver::DevServer* server = stage.server()) {
    server->addOneTimeAnswer("interface=Invite&api=InvitationList",
                             devserver::Answer::json({{"code", 500}, {"msg", "服务器开小差了"}}));
  }
  invitationTabShowTab(stage, Tab::kRecommendPage);
}
void locationOff(GalleryStage& stage) {
  // Activated, no tip, location denied, resting on the nearby page.
  invitationTabShowTab(stage, Tab::kNearbyPage, {Session::kActivated, false, false});
}
void firstVisitTip(GalleryStage& stage) {
  // Activated with the first-visit key removed, so the tip shows over the recommended page.
  invitationTabShowTab(stage, Tab::kRecommendPage, {Session::kActivated, true});
}

}  // namespace

void registerInvitationTabEntries(GalleryRegistry& registry) {
  registry.add({"invitation_tab_recommended",
                "invitations tab: the recommended page with the check-in row", recommended});
  registry.add({"invitation_tab_latest", "invitations tab: the latest page", latest});
  registry.add(
      {"invitation_tab_nearby", "invitations tab: the nearby page with distances", nearby});
  registry.add(
      {"invitation_tab_circle", "invitations tab: the circle page of an activated user", circle});
  registry.add({"invitation_tab_circle_signed_out",
                "invitations tab: the circle page signed out (sign-in offer, no filter)",
                circleSignedOut});
  registry.add(
      {"invitation_tab_filter_open", "invitations tab: the filter drop-down open", filterOpen});
  registry.add({"invitation_tab_failed", "invitations tab: a failed first load with its retry",
                invitationTabFailed});
  registry.add({"invitation_tab_location_off", "invitations tab: the nearby page with location off",
                locationOff});
  registry.add(
      {"invitation_tab_first_visit_tip", "invitations tab: the first-visit tip", firstVisitTip});
}

}  // namespace client
