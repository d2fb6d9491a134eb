// Gallery entries of the place screens: the city grid, the province-city-district sheet and the
// map of an activity's place, each pushed or shown the way the screens that use them do.
#include <memory>

#include <nlohmann/json.hpp>

#include "app/gallery.h"
#include "app/gallery/gallery_areas.h"
#include "app/gallery/gallery_helpers.h"
#include "platform/base/value.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/view_controller.h"
#include "tvl_ios/activity/places/TVLCityListVC.h"
#include "tvl_ios/activity/places/TVLMapViewController.h"
#include "tvl_ios/activity/shared/TVLCitySelectPickerView.h"
#include "tvl_ios/network/services/AIFCityListManager.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

namespace client {
namespace {

void cityList(GalleryStage& stage) {
  auto cities = AIFLocationManager::sharedInstance()->cityListManager();
  // The data goes into the shared city-list manager before the grid is pushed, so the grid reads
  // these seven entries. The data also stays on the shared instance after the entry ends.
  cities->setCityData(base::Value::array({
      {{"cityID", "110100"}, {"cityName", "北京"}},
      {{"cityID", "310100"}, {"cityName", "上海"}},
      {{"cityID", "440100"}, {"cityName", "广州"}},
      {{"cityID", "440300"}, {"cityName", "深圳"}},
      {{"cityID", "330100"}, {"cityName", "杭州"}},
      {{"cityID", "510100"}, {"cityName", "成都"}},
      AIFCityListManager::nationwideCity(),
  }));
  push(stage, std::make_shared<TVLCityListVC>());
}

void citySelectSheet(GalleryStage& stage) {
  auto screen = std::make_shared<TVLBaseViewController>();
  push(stage, screen);
  auto sheet = TVLCitySelectPickerView::create();
  // The sheet is added to the view of a plain pushed screen, and it waits there for its backdrop
  // before anything is loaded into it.
  screen->view()->addSubview(sheet);
  waitForBackdrop(stage, *sheet);
  // The steps run in order: load the data, show the sheet, reset the wheels, then select the
  // province, city and district.
  sheet->getAllDate();
  sheet->show();
  sheet->resetPickerView();
  sheet->configCurrentShowWithProvince("浙江省", "杭州市", "西湖区");
}

void activityMap(GalleryStage& stage) {
  // The map screen receives its coordinates, in latitude and longitude, together with the
  // activity's name and address in a single base::Value.
  push(stage, std::make_shared<TVLMapViewController>(
                  base::Value{{"lat", 39.915},
                              {"lng", 116.404},
                              {"activityName", "西湖 音乐节"},
                              {"activityAddress", "北京市东城区东长安街1号"}}));
}

}  // namespace

void registerPlaceEntries(GalleryRegistry& registry) {
  registry.add({"city_list", "the city grid, nationwide marked", cityList});
  registry.add(
      {"city_select_sheet", "the hometown sheet on 浙江省 杭州市 西湖区", citySelectSheet});
  registry.add({"activity_map", "an activity's place on the map", activityMap});
}

}  // namespace client
