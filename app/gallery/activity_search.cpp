// Gallery entries of activity search (as it opens, with results, with nothing found) and of
// another user's liked activities, from the devserver's fixtures.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/text/text_field.h"
#include "tvl_ios/activity/liked/TVLOtherLikeVC.h"
#include "tvl_ios/activity/search/TVLSearchActivityVC.h"

namespace client {
namespace {

constexpr char kList[] = "interface=Event&api=ActivityList";

// The search with `query` typed and the edit ended ("" leaves the field as it opens).
void searching(GalleryStage& stage, const std::string& query) {
  auto screen = std::make_shared<TVLSearchActivityVC>();
  showInNavigation(stage, screen);
  if (query.empty()) return;
  screen->searchTextField()->setText(query);
  screen->searchTextField()->resignFirstResponder();
  stage.waitUntil([screen] {
    return screen->searManagerIfMade() && !screen->searManagerIfMade()->isLoading();
  });
}

void nothingFound(GalleryStage& stage) {
  if (devserver::DevServer* server = stage.server()) {
    server->addOneTimeAnswer(
        kList,
        devserver::Answer::json(
            {{"code", 200}, {"data", {{"list", base::Value::array()}, {"isOnInvite", "0"}}}}));
  }
  searching(stage, "火星露营");
}

void otherLikes(GalleryStage& stage) {
  auto screen = std::make_shared<TVLOtherLikeVC>();
  screen->setUserID("10003");
  push(stage, screen);
  stage.waitUntil([screen] { return !screen->activityAPIManager()->isLoading(); });
}

}  // namespace

void registerActivitySearchEntries(GalleryRegistry& registry) {
  registry.add({"activity_search_start", "activity search as it opens, the keyboard up",
                [](GalleryStage& stage) { searching(stage, ""); }});
  registry.add({"activity_search_results", "activity search with results",
                [](GalleryStage& stage) { searching(stage, "西湖"); }});
  registry.add(
      {"activity_search_nothing_found", "activity search that found nothing", nothingFound});
  registry.add({"other_like_list", "another user's liked activities", otherLikes});
}

}  // namespace client
