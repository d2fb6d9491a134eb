// Gallery entries of the discover tab: the rows, each filter menu open, the floating filter bar,
// a long time chosen, the location-off prompt, the empty and failed lists, and both coach marks.
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/user_defaults.h"
#include "platform/kits/location/location_manager.h"
#include "platform/ui/controllers/tab_bar_controller.h"
#include "tvl_ios/activity/discover/TVLPlayListVC.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"

namespace client {
namespace {

// Request key that the empty and failed entries override with a one-time answer.
constexpr char kList[] = "interface=Event&api=ActivityList";

// The defaults give a returning visitor with location on; entries build it positionally, so
// {false, false} means no coach marks with location off and {true, true} means coach marks with
// location on.
struct Setting {
  bool coachMarks = false;
  bool locationOn = true;
};

// The tab inside a tab bar, once its first list answer is in.
std::shared_ptr<TVLPlayListVC> showTab(GalleryStage& stage, Setting setting = {}) {
  signInForEntry(stage, "12");
  base::UserDefaults& defaults = base::UserDefaults::standard();
  // With the first-visit key removed the tab counts as never visited and shows its coach marks;
  // storing "isFirst" under it keeps them hidden.
  if (setting.coachMarks) {
    defaults.removeObjectForKey(kTVLisFirstIntoPlayList);
  } else {
    defaults.setObject("isFirst", kTVLisFirstIntoPlayList);
  }
  // A shared_ptr holding null still runs its deleter, so location services are switched back on
  // when the stage releases what it keeps.
  if (!setting.locationOn) {
    kits::testing::setLocationServicesEnabled(false);
    // The entries after this one find location on again.
    stage.keepAlive(std::shared_ptr<void>(
        nullptr, [](void*) { kits::testing::setLocationServicesEnabled(true); }));
  }
  auto tab = std::make_shared<TVLPlayListVC>();
  // The tab sits in a navigation controller inside a tab bar, set without animation.
  auto tabs = std::make_shared<ui::TabBarController>();
  tabs->setViewControllers({std::make_shared<TVLBaseNavigationController>(tab)}, false);
  stage.show(tabs);
  // Both the activity list and the filter data must be idle before the tab counts as loaded.
  stage.waitUntil([tab] {
    return !tab->activityManager()->isLoading() && !tab->filterDataManager()->isLoading();
  });
  stage.settle();
  return tab;
}

void rows(GalleryStage& stage) {
  showTab(stage);
}

void menu(GalleryStage& stage, const std::function<TVLFilterDropBtton&(TVLPlayListVC&)>& pick) {
  auto tab = showTab(stage);
  TVLFilterDropBtton& button = pick(*tab);
  button.show();
  stage.settle();
}

// The time chosen as a person does: the menu opened and "全部时间" touched.
void timeChosen(GalleryStage& stage) {
  auto tab = showTab(stage);
  TVLFilterDropBtton& time = *tab->timeButton();
  time.show();
  // Every option titled "全部时间" is touched; the loop does not stop after the first match.
  for (const auto& option : time.optionButtons()) {
    if (option->currentTitle() == "全部时间") {
      option->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
  }
  stage.settle();
}

void floating(GalleryStage& stage) {
  auto tab = showTab(stage);
  // A 200-point downward offset is the scroll the entry's description calls the floating filter
  // bar.
  tab->invitListView()->setContentOffset(ui::Point{0, 200});
  stage.settle();
}

void locationPrompt(GalleryStage& stage) {
  // Location off and no coach marks; the refresh then requests again with location off, bringing
  // up the prompt over the list.
  auto tab = showTab(stage, {false, false});
  tab->reqRefreshData();
  stage.settle();
}

void empty(GalleryStage& stage) {
  // Without a devserver, this entry and failed show the ordinary fixture list.
  if (devserver::DevServer* server = stage.server()) {
    server->addOneTimeAnswer(
        kList,
        devserver::Answer::json(
            {{"code", 200}, {"data", {{"list", base::Value::array()}, {"isOnInvite", "0"}}}}));
  }
  showTab(stage);
}

void failed(GalleryStage& stage) {
  if (devserver::DevServer* server = stage.server()) {
    server->addOneTimeAnswer(kList,
                             devserver::Answer::json({{"code", 500}, {"msg", "服务器开小差了"}}));
  }
  showTab(stage);
}

void coachMarkOne(GalleryStage& stage) {
  showTab(stage, {true, true});
}

void coachMarkTwo(GalleryStage& stage) {
  auto tab = showTab(stage, {true, true});
  // Removing the first coach mark and waiting for tapTime to equal exactly 2 is what brings the
  // second one.
  tab->removeIndicator();
  stage.waitUntil([tab] { return tab->tapTime() == 2; });
  stage.settle();
}

}  // namespace

void registerDiscoverTabEntries(GalleryRegistry& registry) {
  registry.add({"discover_tab_rows", "discover tab: the activities of the city", rows});
  registry.add(
      {"discover_tab_menu_kind", "discover tab: the kind menu open", [](GalleryStage& stage) {
         menu(stage, [](TVLPlayListVC& tab) -> TVLFilterDropBtton& { return *tab.otherButton(); });
       }});
  registry.add(
      {"discover_tab_menu_time", "discover tab: the time menu open", [](GalleryStage& stage) {
         menu(stage, [](TVLPlayListVC& tab) -> TVLFilterDropBtton& { return *tab.timeButton(); });
       }});
  registry.add(
      {"discover_tab_menu_type", "discover tab: the type menu open", [](GalleryStage& stage) {
         menu(stage,
              [](TVLPlayListVC& tab) -> TVLFilterDropBtton& { return *tab.categoryButton(); });
       }});
  // Unlike the other entries, this one passes a fourth field holding the same title that
  // timeChosen touches.
  registry.add({"discover_tab_time_chosen",
                "discover tab: \"全部时间\" chosen, the arrow after it",
                timeChosen,
                {"全部时间"}});
  registry.add(
      {"discover_tab_floating", "discover tab: scrolled, the filter bar floating", floating});
  registry.add({"discover_tab_location_prompt",
                "discover tab: nearby with location off, the prompt over the list",
                locationPrompt});
  registry.add({"discover_tab_empty", "discover tab: no activity found", empty});
  registry.add({"discover_tab_failed", "discover tab: a failed first load with its retry", failed});
  registry.add({"discover_tab_coach_mark_one", "discover tab: the first coach mark (filters)",
                coachMarkOne});
  registry.add({"discover_tab_coach_mark_two", "discover tab: the second coach mark (launching)",
                coachMarkTwo});
}

}  // namespace client
