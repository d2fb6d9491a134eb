// Gallery entries of the launch form and the modify screen, each pushed the way the screens
// that open them do, with an activity record of the hand-off's keys and the devserver's
// answers: the form as it opens, the form with a time chosen, the modify screen as it
// opens and with credit being added.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "platform/base/date_format.h"
#include "tvl_ios/invitation/form/TVLLaunchInvitationViewController.h"
#include "tvl_ios/invitation/form/TVLModifyInvitationVC.h"
#include "tvl_ios/invitation/publish/TVLLaunchSwitchCells.h"

namespace client {
namespace {

// The activity hand-off record shared by the launch form and the modify screen. "price" is a
// number, while every other field is a string.
base::Value activity() {
  return {{"activityID", "2001"},
          {"activityName", "西湖夜游"},
          {"activityTime", "2026-12-20 19:00"},
          {"activityAddress", "杭州市西湖区北山街"},
          {"activityLink", "http://127.0.0.1:8600/web/activity/2001.html"},
          {"posterImg", "http://127.0.0.1:8600/web/poster/xihu.png"},
          {"price", 80}};
}

// The activity is set before the push, so the form opens already showing it; settle lets its first
// layout and loads finish.
std::shared_ptr<TVLLaunchInvitationViewController> launchForm(GalleryStage& stage) {
  auto form = std::make_shared<TVLLaunchInvitationViewController>();
  form->setActivityInfo(activity());
  push(stage, form);
  stage.settle();
  return form;
}

void launchFormFilled(GalleryStage& stage) {
  auto form = launchForm(stage);
  auto picker = form->datePickerView();
  // The time is parsed in GMT. If parsing fails, value_or(0) falls back to time 0 rather than
  // leaving the picker unset.
  picker->datePicker()->setDate(
      base::parseDate("2026-12-20 19:00", "yyyy-MM-dd HH:mm", base::TimeZone::gmt()).value_or(0));
  // Confirming through the picker view applies the date to the form, as its confirm button would.
  picker->confirmDatePickerView();
  // Ends any editing on the form, so no keyboard or input view stays up when the entry is drawn.
  form->view()->endEditing(true);
  stage.settle();
}

// The invitation ID and the activity are both set before the push, so the screen loads with them.
std::shared_ptr<TVLModifyInvitationVC> modifyForm(GalleryStage& stage) {
  auto screen = std::make_shared<TVLModifyInvitationVC>();
  screen->setInvitationID("3001");
  screen->setActivityInfo(activity());
  push(stage, screen);
  stage.settle();
  return screen;
}

void modifyFormAddingCredit(GalleryStage& stage) {
  auto screen = modifyForm(stage);
  // Takes row 0 of section 3. If that cell is missing or is not a TVLapplyEnsureViewCell, the
  // entry stops on the screen as it opened.
  auto toggle = std::dynamic_pointer_cast<TVLapplyEnsureViewCell>(
      screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 3)));
  if (!toggle) return;
  toggle->applySwith()->setOn(true);
  // The value-changed event is sent so the switch's targets react to it as they would to a tap.
  toggle->applySwith()->sendActionsForControlEvents(ui::ControlEventValueChanged);
  // The added credit of 30 is stored and the table reloaded, so the credit rows show the new
  // total.
  screen->setAddCreditNum("30");
  screen->reloadTableView();
  // Brings row 1 of section 3 into view at the bottom of the table, where the added credit and its
  // ranking show.
  screen->myTableView()->scrollToRowAtIndexPath(ui::IndexPath::indexPathForRow(1, 3),
                                                ui::TableViewScrollPosition::Bottom, false);
  stage.settle();
}

}  // namespace

// Each form entry runs its own helper; the plain entries discard the returned screen.
void registerLaunchFormEntries(GalleryRegistry& registry) {
  registry.add({"launch_form", "launching an invitation: the form with the server's defaults",
                [](GalleryStage& stage) { launchForm(stage); }});
  registry.add({"launch_form_filled", "launching an invitation: a time chosen", launchFormFilled});
  registry.add({"modify_invitation", "modifying a published invitation: its values loaded",
                [](GalleryStage& stage) { modifyForm(stage); }});
  registry.add({"modify_invitation_adding_credit",
                "modifying a published invitation: 30 Tamblet added, with the total's ranking",
                modifyFormAddingCredit});
}

}  // namespace client
