// Gallery entries of the user's own screens: the me tab signed out, under the activation
// prompt, loaded and with its coach mark; the recent visitors; the profile editor filled from a
// record, with its height picker up, with its hometown picker on a stored city, and with a
// self-introduction that grew its row.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/base/user_defaults.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/text/text_view.h"
#include "tvl_ios/people/edit_profile/TVLEditOptionTableViewCell.h"
#include "tvl_ios/people/edit_profile/TVLEditPersonalIntroductionsCell.h"
#include "tvl_ios/people/edit_profile/TVLEditViewController.h"
#include "tvl_ios/people/me/TVLPersonalVC.h"
#include "tvl_ios/people/me/TVLVisitorsList.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace client {
namespace {

base::Value ownRecord(GalleryStage& stage, const std::string& hometown) {
  const std::string photos = stage.server() ? stage.server()->webURL() + "/people/" : "";
  return base::Value{
      {"userName", "林小夏"},
      {"userImg", photos + "photo_cafe.png"},
      {"userImgs",
       {photos + "photo_lake.png", photos + "photo_hill.png", photos + "photo_city.png",
        photos + "photo_snow.png"}},
      {"birthday", "1995-03-08"},
      {"userHeight", "165"},
      {"hometown", hometown},
      {"signature", "周末去爬山"},
      {"job", "金融"},
      {"company", "浙商银行"},
      {"duties", "客户经理"},
      {"university", "浙江大学"},
      {"salary", "1万-2万"},
      {"interest", "徒步、话剧"},
      {"personalNote", ""},
  };
}

std::shared_ptr<TVLEditViewController> editor(
    GalleryStage& stage, const std::string& hometown = "浙江省 杭州市 西湖区") {
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLEditViewController>();
  screen->setDataSource(ownRecord(stage, hometown));
  push(stage, screen);
  stage.waitUntil([&] { return screen->heightPicker() != nullptr; });
  stage.settle();
  return screen;
}

void heightPicker(GalleryStage& stage) {
  auto screen = editor(stage);
  if (!screen->heightPicker()) return;
  screen->heightPicker()->pickerView()->selectRow(25, 0, false);
  screen->heightPicker()->show();
  stage.settle();
}

// The hometown row tapped on a hometown stored as a city alone, as the fixture's user has it.
void hometownPicker(GalleryStage& stage) {
  auto screen = editor(stage, "杭州");
  auto table = screen->myTableView();
  table->scrollToRowAtIndexPath(TVLEditViewController::kHometownRow,
                                ui::TableViewScrollPosition::Middle, false);
  table->layoutIfNeeded();
  auto row = std::dynamic_pointer_cast<TVLEditOptionTableViewCell>(
      table->cellForRowAtIndexPath(TVLEditViewController::kHometownRow));
  if (row) row->showPicker();
  stage.settle();
}

void grownRow(GalleryStage& stage) {
  auto screen = editor(stage);
  const ui::IndexPath intro{3, 6};
  auto table = screen->myTableView();
  table->scrollToRowAtIndexPath(intro, ui::TableViewScrollPosition::Bottom, false);
  table->layoutIfNeeded();
  auto row = std::dynamic_pointer_cast<TVLEditPersonalIntroductionsCell>(
      table->cellForRowAtIndexPath(intro));
  if (!row) return;
  // Typed as the keyboard types it, so the row grows as it does for a person.
  row->contentTextView->becomeFirstResponder();
  row->contentTextView->insertText(
      "喜欢户外和话剧，周末常去爬山，也想找人一起走完西湖十景，再去一趟莫干山看竹海");
  table->scrollToRowAtIndexPath(intro, ui::TableViewScrollPosition::Bottom, false);
  stage.settle();
}

// The me tab in its own navigation, as the fifth tab shows it.
std::shared_ptr<TVLPersonalVC> meTab(GalleryStage& stage) {
  auto screen = std::make_shared<TVLPersonalVC>();
  showInNavigation(stage, screen);
  stage.settle();
  return screen;
}

// The me tab of an activated user once the record has arrived; `firstVisit` shows the coach
// mark.
void loadedMeTab(GalleryStage& stage, bool firstVisit) {
  signInForEntry(stage, "12");
  base::UserDefaults& defaults = base::UserDefaults::standard();
  if (firstVisit) {
    defaults.removeObjectForKey(kTVLisFirstIntoPersonalVC);
  } else {
    defaults.setString("isFirst", kTVLisFirstIntoPersonalVC);
  }
  auto screen = meTab(stage);
  stage.waitUntil([&] { return !screen->personalInfo().empty(); });
  stage.settle();
}

void visitors(GalleryStage& stage) {
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLVisitorsList>();
  push(stage, screen);
  stage.waitUntil([&] { return !screen->visitorsList().empty(); });
  stage.settle();
}

}  // namespace

void registerOwnProfileEntries(GalleryRegistry& registry) {
  registry.add({"me_tab_signed_out", "me tab: nobody signed in (in a fresh home)",
                [](GalleryStage& stage) { meTab(stage); }});
  registry.add({"me_tab_activation", "me tab: signed in, not activated", [](GalleryStage& stage) {
                  signInForEntry(stage, "12");
                  TVLUserPassport::setUserAccountStatusWithStatus(0);
                  meTab(stage);
                }});
  registry.add({"me_tab", "me tab: the record loaded",
                [](GalleryStage& stage) { loadedMeTab(stage, false); }});
  registry.add({"me_tab_coach_mark", "me tab: the first visit's coach mark",
                [](GalleryStage& stage) { loadedMeTab(stage, true); }});
  registry.add({"visitors", "recent visitors: the grid", visitors});
  registry.add({"edit_profile", "profile editor: avatar, four photos and the filled rows",
                [](GalleryStage& stage) { editor(stage); }});
  registry.add({"edit_profile_picker", "profile editor: the height picker at 175cm", heightPicker});
  registry.add({"edit_profile_hometown", "profile editor: the hometown picker on a stored 杭州",
                hometownPicker});
  registry.add(
      {"edit_profile_grown_row", "profile editor: a self-introduction grew its row", grownRow});
}

}  // namespace client
