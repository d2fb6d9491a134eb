// Gallery entry of the activity row: recommended, plain, without a time, and without a position
// or a poster, made from the devserver's activity list.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "devserver/dev_server.h"
#include "devserver/fixtures.h"
#include "platform/base/file_io.h"
#include "platform/base/value.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCell.h"
#include "tvl_ios/activity/shared/TVLPlayListViewCellNib.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace client {
namespace {

// The fixture's first records, their posters pointed at the stage's server; none without one.
std::vector<base::Value> fixtureActivities(const devserver::DevServer* server, size_t count) {
  // Returns at most count records, and none when there is no server, the file is missing or
  // unparsable, or data.list is not an array.
  std::vector<base::Value> records;
  if (!server) return records;
  std::optional<std::string> text =
      base::readFile(server->fixturesDir() + "/Event/ActivityList.json");
  std::optional<base::Value> list =
      text ? base::parseJson(devserver::fillServerAddress(*text, server->baseURL())) : std::nullopt;
  if (!list || !(*list)["data"]["list"].is_array()) return records;
  // Each record is copied out of the list and then moved into the result; the loop stops as soon
  // as count records are held.
  for (base::Value record : (*list)["data"]["list"]) {
    if (records.size() == count) break;
    records.push_back(std::move(record));
  }
  return records;
}

void activityRows(GalleryStage& stage) {
  // A fixed location, so the rows' distances are worked out from the same point every time.
  TVLUserPassport::setCurrentCLLocation({{"latitude", "30.2741"}, {"longitude", "120.1551"}});
  std::vector<base::Value> records = fixtureActivities(stage.server(), 4);
  // The four variants are applied only when exactly four records came back; with fewer, the rows
  // show unpatched.
  if (records.size() == 4) {
    records[0]["popular"] = "2";
    records[1]["popular"] = "1";
    records[2]["activityTime"] = "";
    // Erasing "lat" leaves the record without a position, and the empty posterImg leaves it
    // without a poster.
    records[3].erase("lat");
    records[3]["posterImg"] = "";
  }
  std::vector<std::pair<std::shared_ptr<ui::View>, double>> rows;
  for (const base::Value& record : records) {
    auto cell = TVLPlayListViewCellFromNib();
    cell->setData(record);
    // Each row is a cell loaded from the nib, with the cell class's fixed row height.
    rows.emplace_back(cell, TVLPlayListViewCell::kRowHeight);
  }
  showRows(stage, rows);
  stage.settle();
}

}  // namespace

void registerActivityRowEntries(GalleryRegistry& registry) {
  registry.add({"activity_rows",
                "activity rows: recommended; plain; without a time; without a position or a poster",
                activityRows});
}

}  // namespace client
