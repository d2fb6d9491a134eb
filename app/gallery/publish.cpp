// Gallery entries of publishing an invitation: the final step (the guarantee off, then on with
// both explanations open), the who-can-see chooser and the finished screen, each pushed the way
// the screens that open them do.
#include <memory>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "platform/ui/app/application.h"
#include "tvl_ios/invitation/publish/TVLChosePermissionVC.h"
#include "tvl_ios/invitation/publish/TVLEditCreditViewController.h"
#include "tvl_ios/invitation/publish/TVLLaunchOverViewController.h"
#include "tvl_ios/invitation/publish/TVLLaunchSwitchCells.h"

namespace client {
namespace {

// The step as the launch form hands it over.
std::shared_ptr<TVLEditCreditViewController> step() {
  // The credit figures are passed as strings and the audience sizes as integers; the latter fill
  // the ranking shown on the step.
  auto screen = std::make_shared<TVLEditCreditViewController>();
  screen->setSharePlat(3);
  screen->setActivityInfo({{"activityID", "301"},
                           {"activityName", "外滩夜游"},
                           {"activityAddress", "上海市黄浦区中山东一路"}});
  screen->setLeastCredit("5");
  screen->setRestCreditNum("120");
  screen->setFriendsNum(36);
  screen->setMutualFriendsNum(418);
  screen->setStrangerNum(20000);
  // The data source is the invitation as the launch form builds it: inviter, text, payment,
  // audience, count, activity and time.
  screen->setDataSource({{"userID", "12"},
                         {"content", "一起看外滩的夜景"},
                         {"payType", 1},
                         {"inviteObject", 0},
                         {"inviteNum", 1},
                         {"activityID", "301"},
                         {"inviteTime", "2026-12-20 19:00"}});
  return screen;
}

void stepWithGuarantee(GalleryStage& stage) {
  auto screen = step();
  push(stage, screen);
  // Settling first lets the table build its cells, so row 0 of section 1 can be fetched as the
  // guarantee cell.
  stage.settle();
  auto table = screen->myTableView();
  auto guarantee = std::dynamic_pointer_cast<TVLapplyEnsureViewCell>(
      table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 1)));
  if (!guarantee) return;
  guarantee->applySwith()->setOn(true);
  // Setting the switch changes only its state. Sending the value-changed event delivers the change
  // to the control's targets, as a user's toggle would.
  guarantee->applySwith()->sendActionsForControlEvents(ui::ControlEventValueChanged);
  // Section 1's header and footer are both checked. Each one that is an explanation view gets its
  // info button tapped, and any other view is skipped.
  for (const auto& part : {table->headerViewForSection(1), table->footerViewForSection(1)}) {
    if (auto explanation = std::dynamic_pointer_cast<TVLEditCreditSectionTwoHeaderView>(part)) {
      explanation->infoButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
  }
  stage.settle();
}

void chooser(GalleryStage& stage) {
  auto screen = std::make_shared<TVLChosePermissionVC>();
  // The values are set before the push, so the chooser opens with them already chosen.
  screen->setDataSource({{"friends", 1}, {"circles", 2}, {"strangers", 2}});
  screen->setFriendsNum(36);
  screen->setMutualFriendsNum(418);
  push(stage, screen);
}

void finished(GalleryStage& stage) {
  // Notifications allowed: the screen suggests nothing over itself.
  ui::Application::sharedApplication().registerUserNotificationSettings(
      ui::UserNotificationSettings::settingsForTypes(ui::UserNotificationTypeAlert));
  auto screen = std::make_shared<TVLLaunchOverViewController>();
  // The amount and the invitation ID are set before the push, for the finished screen to show.
  screen->setCreditNum("20");
  screen->setInviteID("88231");
  push(stage, screen);
}

}  // namespace

void registerPublishEntries(GalleryRegistry& registry) {
  registry.add({"publish_step", "publishing, final step: credit, ranking, guarantee off",
                [](GalleryStage& stage) {
                  push(stage, step());
                  stage.settle();
                }});
  registry.add({"publish_step_guarantee",
                "publishing, final step: guarantee on, both explanations open", stepWithGuarantee});
  registry.add({"publish_chooser", "publishing: who can see, friends hidden", chooser});
  registry.add({"publish_finished", "publishing finished: amount paid and the detail", finished});
}

}  // namespace client
