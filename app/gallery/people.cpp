// Gallery entries of the photo and report screens: the report screen as it opens, filled in
// (a reason, a text and screenshots) and with its screenshot sheet up; the photo browser on
// the devserver's sample photos; the photo pager with its bars and without them.
#include <memory>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/ui/controllers/navigation_controller.h"
#include "platform/ui/lists/collection_view.h"
#include "platform/ui/text/text_view.h"
#include "tvl_ios/people/other_personal/TVLOtherPersonalViewController.h"
#include "tvl_ios/people/photo_browser/TVLPhotoBrowserViewController.h"
#include "tvl_ios/people/photo_pager/TVLDeletePhotoViewController.h"
#include "tvl_ios/people/report/TVLReportOtherViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"

namespace client {
namespace {

// Builds one URL per sample name, in the listed order, under the devserver's web root, so
// "photo_lake" becomes webURL() + "/people/photo_lake.png". With no devserver the vector comes
// back empty, and every caller gets zero photos.
std::vector<std::string> samplePhotos(GalleryStage& stage) {
  std::vector<std::string> photos;
  if (!stage.server()) return photos;
  for (const char* name : {"photo_lake", "photo_hill", "photo_city", "photo_cafe", "photo_snow"}) {
    photos.push_back(stage.server()->webURL() + "/people/" + name + ".png");
  }
  return photos;
}

// Pushes the report screen for user "20005" and waits until its table view exists, because the
// table is not there right after the push. Callers still test reportTableView() for null before
// they use it.
std::shared_ptr<TVLReportOtherViewController> report(GalleryStage& stage) {
  auto screen = std::make_shared<TVLReportOtherViewController>();
  screen->setUserID("20005");
  push(stage, screen);
  stage.waitUntil([&] { return screen->reportTableView() != nullptr; });
  return screen;
}

// A plain picture standing for a screenshot.
std::shared_ptr<ui::Image> screenshot(double red, double green) {
  return ui::Image::imageWithColor(ui::Color(red, green, 0.8), ui::Size{320, 568});
}

// The order matters: the two screenshots go into picturesArray first, then a reason is chosen, and
// only then is the text typed into the images row.
void filledReport(GalleryStage& stage) {
  auto screen = report(stage);
  if (!screen->reportTableView()) return;
  screen->picturesArray()->append(TVLPhotoListEntry::make(screenshot(0.9, 0.6)));
  screen->picturesArray()->append(TVLPhotoListEntry::make(screenshot(0.4, 0.7)));
  // Goes through the screen's own table-delegate method with row 3 of section 0, so the reason is
  // recorded as a tap would record it.
  screen->didSelectRowAtIndexPath(screen->reportTableView(), ui::IndexPath::indexPathForRow(3, 0));
  // Forces the table to build its visible cells, so the images row at section 1, row 0 can be
  // fetched next.
  screen->reportTableView()->layoutIfNeeded();
  // The cast gives null when that row is not the images cell or has no cell yet. The typing is
  // then skipped, but the entry still settles.
  auto row = std::dynamic_pointer_cast<TVLReportOtherWithImagesTableViewCell>(
      screen->reportTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 1)));
  if (row) {
    // Typed as the keyboard types it, so the screen keeps the text.
    const auto& field = row->reportContentTextView();
    field->becomeFirstResponder();
    field->insertText("头像是盗用的明星照片");
    // Resigning after the insert means the keyboard is not up when the stage settles.
    field->resignFirstResponder();
  }
  stage.settle();
}

void reportSheet(GalleryStage& stage) {
  auto screen = report(stage);
  auto table = screen->reportTableView();
  if (!table) return;
  // Scrolls without animation so the images row is in place at once and the following layout can
  // create its cell.
  table->scrollToRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 1),
                                ui::TableViewScrollPosition::Bottom, false);
  table->layoutIfNeeded();
  auto row = std::dynamic_pointer_cast<TVLReportOtherWithImagesTableViewCell>(
      table->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 1)));
  if (!row) return;
  // Calls the collection view's delegate directly with item 0 of section 0, which stands for a tap
  // on the first item and opens the sheet the entry is named after.
  row->collectionView()->delegate()->didSelectItemAtIndexPath(
      row->collectionView(), ui::IndexPath::indexPathForItem(0, 0));
  stage.settle();
}

void browser(GalleryStage& stage) {
  std::vector<std::string> photos = samplePhotos(stage);
  // Caps the list at three without padding it. Five samples become 3, and zero samples stay 0;
  // resize alone would add empty strings when fewer than three exist.
  photos.resize(std::min<size_t>(photos.size(), 3));
  auto screen = std::make_shared<TVLPhotoBrowserViewController>(1, photos);
  stage.show(screen);
  // Done once the image view at index 1 holds an image that differs from the one imageNamed
  // returns for "imageNo.jpg", meaning the downloaded photo has replaced it.
  stage.waitUntil([&] {
    auto placeholder = ui::Image::imageNamed("imageNo.jpg");
    auto shown = screen->imageViewAt(1);
    return shown && shown->image() && shown->image() != placeholder;
  });
}

std::shared_ptr<TVLDeletePhotoViewController> pager(GalleryStage& stage) {
  auto list = std::make_shared<TVLPhotoList>();
  for (const std::string& photo : samplePhotos(stage)) list->append(TVLPhotoListEntry::make(photo));
  // Ties the list's lifetime to the stage, so it outlives this function however the screen holds
  // it.
  stage.keepAlive(list);
  auto screen = std::make_shared<TVLDeletePhotoViewController>();
  screen->setArr(list);
  // Index 2 opens on the third photo, and the wait below watches that same index.
  screen->setIndex(2);
  push(stage, screen);
  stage.waitUntil([&] {
    auto shown = screen->imageViewAt(2);
    return shown && shown->image() != nullptr;
  });
  return screen;
}

// Another user's page for `userID`, once its record and avatar have arrived.
std::shared_ptr<TVLOtherPersonalViewController> otherPage(GalleryStage& stage,
                                                          const std::string& userID) {
  // Signs in as user "12" every time. Passing that same ID below gives the own page rather than
  // another user's.
  signInForEntry(stage, "12");
  auto screen = std::make_shared<TVLOtherPersonalViewController>();
  screen->setUserID(userID);
  push(stage, screen);
  // Waits for both the user record and the avatar image, since either can arrive first.
  stage.waitUntil([&] {
    return !screen->personalInfo().empty() && screen->avatarImageView() &&
           screen->avatarImageView()->image() != nullptr;
  });
  stage.settle();
  return screen;
}

}  // namespace

void registerPeopleEntries(GalleryRegistry& registry) {
  registry.add({"report_screen", "report: the reasons as the screen opens",
                [](GalleryStage& stage) { report(stage); }});
  registry.add({"report_screen_filled", "report: a reason chosen, a text and two screenshots",
                filledReport});
  registry.add({"report_screen_sheet", "report: the screenshot sheet", reportSheet});
  registry.add({"other_personal", "another user's page: header, five photos, details and bar",
                [](GalleryStage& stage) { otherPage(stage, "20000"); }});
  registry.add({"other_personal_menu", "another user's page: the menu", [](GalleryStage& stage) {
                  otherPage(stage, "20000")->showMenu();
                  stage.settle();
                }});
  registry.add({"other_personal_own", "the own page: no menu and no bar",
                [](GalleryStage& stage) { otherPage(stage, "12"); }});
  registry.add({"other_personal_details", "another user's page scrolled to the details",
                [](GalleryStage& stage) {
                  auto screen = otherPage(stage, "20000");
                  // When the screen has no table, the scroll is skipped and the entry still
                  // settles.
                  if (auto table = screen->myTableView()) {
                    table->scrollToRowAtIndexPath(ui::IndexPath::indexPathForRow(8, 2),
                                                  ui::TableViewScrollPosition::Bottom, false);
                  }
                  stage.settle();
                }});
  registry.add({"photo_browser", "photo browser: the second of three photos", browser});
  registry.add({"photo_pager", "photo pager: the third of five photos, with its bars",
                [](GalleryStage& stage) { pager(stage); }});
  registry.add({"photo_pager_without_bars", "photo pager: a single tap hid the bars",
                [](GalleryStage& stage) {
                  // Calls hiddenBar directly; this stands for the single tap that hides the bars.
                  pager(stage)->hiddenBar();
                  stage.settle();
                }});
}

}  // namespace client
