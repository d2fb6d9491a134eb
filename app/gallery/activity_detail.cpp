// Gallery entries of the activity detail: each list state, the like message in the input bar and
// the first-visit overlay, the record from the devserver's fixture with the lists of the entry.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "devserver/fixtures.h"
#include "platform/base/file_io.h"
#include "platform/base/user_defaults.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/lists/table_view.h"
#include "tvl_ios/activity/detail/TVLPlayDetailInterestCell.h"
#include "tvl_ios/activity/detail/TVLPlayDetailViewController.h"

namespace client {
namespace {

// The request key the one-time detail answer is registered under.
constexpr char kDetail[] = "interface=Event&api=ActivityDetail";
// Signed in for every detail entry, and used as the userID of the inserted like so that the like
// counts as the viewer's own.
constexpr char kViewerID[] = "12";

// The fixture's record, or null without a built-in server.
base::Value fixtureRecord(GalleryStage& stage) {
  // Without the built-in server there is no fixture to read, so the result is null.
  devserver::DevServer* server = stage.server();
  if (!server) return nullptr;
  std::optional<std::string> text =
      base::readFile(server->fixturesDir() + "/Event/ActivityDetail.json");
  // Server addresses in the fixture are filled in before parsing. A missing file or unparsable
  // text gives an empty Value instead of the record.
  std::optional<base::Value> answer =
      text ? base::parseJson(devserver::fillServerAddress(*text, server->baseURL())) : std::nullopt;
  return answer ? (*answer)["data"] : base::Value();
}

// Pushes the detail for the fixture's record with `patch` merged in; the overlay shows only
// when `overlay`.
std::shared_ptr<TVLPlayDetailViewController> showDetail(GalleryStage& stage,
                                                        const base::Value& patch,
                                                        bool overlay = false) {
  signInForEntry(stage, kViewerID);
  // The overlay shows only when the first-visit flag is absent. Any other entry stores "isFirst"
  // under the key so the overlay stays hidden.
  if (overlay) {
    base::UserDefaults::standard().removeObjectForKey(kTVLisFirstIntoPlayDetail);
  } else {
    base::UserDefaults::standard().setString("isFirst", kTVLisFirstIntoPlayDetail);
  }
  base::Value record = fixtureRecord(stage);
  // The patch is shallow: each of its top-level keys replaces the record's. For example,
  // {"launchNum": "2"} changes only that key. Without a record, no answer is queued and the screen
  // gets the server's usual reply.
  if (record.is_object()) {
    for (const auto& [key, value] : patch.items()) record[key] = value;
    // A one-time answer serves only the next detail request, so entries built later are not
    // affected.
    stage.server()->addOneTimeAnswer(
        kDetail, devserver::Answer::json({{"code", 200}, {"msg", "成功"}, {"data", record}}));
  }
  auto screen = std::make_shared<TVLPlayDetailViewController>();
  screen->setActivityID("2001");
  screen->setIsOnInvite("0");
  push(stage, screen);
  // A visible table is the sign that the detail answer has arrived and been applied.
  stage.waitUntil([screen] { return !screen->myTableView()->isHidden(); });
  return screen;
}

void writingLikeMessage(GalleryStage& stage) {
  // Starts from the fixture's like list, or an empty one, so the viewer's like can go first ahead
  // of the others.
  base::Value record = fixtureRecord(stage);
  base::Value likes =
      record.is_object() ? record.value("collectList", base::Value::array()) : base::Value::array();
  likes.insert(likes.begin(), base::Value{{"eventRID", "88009"},
                                          {"userID", kViewerID},
                                          {"userImg", ""},
                                          {"userName", "阿青"},
                                          {"launchAge", "26"},
                                          {"sex", "0"},
                                          {"content", "周末有空"}});
  // The patch marks the detail as liked and sets the like count to "4" alongside the lengthened
  // list.
  auto screen =
      showDetail(stage, {{"ifCollect", "2"}, {"collectList", likes}, {"collectNum", "4"}});
  // Takes the cell at row 0 of section 1, where the inserted like comes first. If the cell is
  // missing or of another kind, the entry ends without the tap.
  auto cell = std::dynamic_pointer_cast<TVLPlayDetailInterestCell>(
      screen->myTableView()->cellForRowAtIndexPath(ui::IndexPath::indexPathForRow(0, 1)));
  if (!cell) return;
  // editBtn is held weakly, so it is locked first. The tap is simulated by sending
  // touch-up-inside, and the settle then waits for the input bar it opens.
  auto edit = cell->editBtn.lock();
  if (edit) edit->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
  stage.settle();
}

}  // namespace

// The entries differ only in the patch and the overlay flag given to showDetail.
void registerActivityDetailEntries(GalleryRegistry& registry) {
  registry.add({"activity_detail_both", "activity detail: launches first, then likes",
                [](GalleryStage& stage) {
                  showDetail(stage, {{"launchNum", "2"}});
                }});
  registry.add(
      {"activity_detail_likes_only", "activity detail: only likes", [](GalleryStage& stage) {
         showDetail(stage, {{"launchList", base::Value::array()}});
       }});
  registry.add({"activity_detail_launches_only", "activity detail: only launches, liked",
                [](GalleryStage& stage) {
                  showDetail(stage, {{"collectList", base::Value::array()},
                                     {"launchNum", "2"},
                                     {"ifCollect", "2"}});
                }});
  registry.add({"activity_detail_empty", "activity detail: nobody launched or liked yet",
                [](GalleryStage& stage) {
                  showDetail(stage, {{"launchList", base::Value::array()},
                                     {"collectList", base::Value::array()},
                                     {"collectNum", "0"}});
                }});
  registry.add({"activity_detail_like_message", "activity detail: writing the own like message",
                writingLikeMessage});
  registry.add({"activity_detail_overlay", "activity detail: the first-visit overlay",
                [](GalleryStage& stage) { showDetail(stage, base::Value::object(), true); }});
}

}  // namespace client
