// The place map: the marker from the activity record, the "导航" sheet by what the URL registry
// can open, and each hand-off (system maps, the map kit's app, the Amap URL); the location
// service's life with the screen.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/run_loop.h"
#include "platform/driving/ui/alerts.h"
#include "platform/driving/ui/touches.h"
#include "platform/kits/location/location_manager.h"
#include "platform/kits/map/annotation_view.h"
#include "platform/kits/map/coordinate_converter.h"
#include "platform/kits/map/hand_off.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/button.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/settle.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/activity/places/TVLMapViewController.h"
#include "tvl_ios/screen/TVLBaseNavigationController.h"
#include "tvl_ios/screen/TVLBaseViewController.h"

namespace {

using base::Value;

// The record the map screen is built from. lat and lng place the marker, the address becomes the
// marker title and the name becomes the hand-off destination name. The name contains a space, so
// the Amap test also checks how it is encoded.
const Value kActivity = {{"lat", 39.915},
                         {"lng", 116.404},
                         {"activityName", "西湖 音乐节"},
                         {"activityAddress", "北京市东城区东长安街1号"},
                         {"activityLink", "http://127.0.0.1/activity/9"}};
// 39.915, 116.404 in BD-09 is this in GCJ-02.
constexpr double kGcjLatitude = 39.90865674, kGcjLongitude = 116.39762729;

class MapScreenTest
    : public tvltest::ScreenTest<TVLBaseViewController, TVLBaseNavigationController> {
 protected:
  void SetUp() override {
    clock = base::testing::installManualClock();
    showHome();
    // A "maps" handler is always registered, so the system maps entry is offered. Other schemes
    // are added per test through install().
    app().registerURLHandler("maps", [this](const std::string& url) { return opened(url); });
  }
  void TearDown() override {
    // Unregisters all three schemes, including any that install() added, so one test's apps are
    // not seen by the next.
    for (const char* scheme : {"maps", "baidumap", "iosamap"}) app().unregisterURLHandler(scheme);
  }
  static ui::Application& app() { return ui::Application::sharedApplication(); }
  bool opened(const std::string& url) {
    // Records every URL handed to a registered scheme and reports that it was opened.
    openedURLs.push_back(url);
    return true;
  }
  void install(const char* scheme) {
    app().registerURLHandler(scheme, [this](const std::string& url) { return opened(url); });
  }
  std::shared_ptr<TVLMapViewController> open(const Value& record) {
    auto screen = std::make_shared<TVLMapViewController>(record);
    navigation->pushViewController(screen, true);
    tvltest::settle(*clock);
    return screen;
  }
  // Opens the "导航" sheet and returns its titles.
  std::vector<std::string> showSheet(TVLMapViewController& screen) {
    ui::driving::tapView(screen.superNavBarView()->rightButton());
    // Empty when no alert is visible after the tap.
    auto sheet = ui::driving::visibleAlert();
    return sheet ? sheet->buttonTitles() : std::vector<std::string>{};
  }
  // Comparing this count before and after a choice tells whether the choice went through a map kit
  // hand-off or only through a URL.
  size_t handOffs() const { return kits::testing::handOffRecords().size(); }

  std::vector<std::string> openedURLs;
};

TEST_F(MapScreenTest, ShowsThePlaceAndWithNeitherAppOffersTheSystemMapsOnly) {
  auto screen = open(kActivity);
  EXPECT_EQ(screen->superNavBarView()->titleLabel()->text(), "地图");
  const auto& map = screen->mapView();
  EXPECT_EQ(map->frame(), ui::Rect(0, 64, 375, 603));
  EXPECT_EQ(map->zoomLevel(), 16);
  EXPECT_TRUE(map->showsUserLocation());
  EXPECT_TRUE(map->isVisible());
  EXPECT_EQ(map->delegate(), screen);
  EXPECT_EQ(screen->locService()->delegate(), screen);
  const auto& marker = screen->merchentAnnotation();
  // Exactly one annotation, the marker from the record. It is expected to be selected, centred,
  // and drawn as a red draggable pin.
  ASSERT_EQ(map->annotations(), std::vector<std::shared_ptr<kits::PointAnnotation>>{marker});
  EXPECT_EQ(marker->coordinate(), (kits::Coordinate{39.915, 116.404}));
  EXPECT_EQ(marker->title(), "北京市东城区东长安街1号");
  EXPECT_EQ(map->selectedAnnotations().front(), marker);
  EXPECT_EQ(map->centerCoordinate(), marker->coordinate());
  auto pin = std::dynamic_pointer_cast<kits::PinAnnotationView>(map->viewForAnnotation(marker));
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->reuseIdentifier(), "merAnnoMark");
  EXPECT_EQ(pin->pinColor(), kits::PinAnnotationColorRed);
  EXPECT_TRUE(pin->isDraggable());

  // The user's position is drawn as it arrives.
  kits::testing::setLocationAuthorizationStatus(
      kits::LocationAuthorizationStatus::kAuthorizedWhenInUse);
  // The device is moved to a WGS-84 point obtained from a BD-09 point near the marker, after
  // location use has been authorized.
  kits::testing::moveDevice(kits::bd09ToWgs84({39.9162, 116.4028}));  // just up the street
  tvltest::settle(*clock);
  EXPECT_TRUE(map->userLocation().has_value());

  // mapNavigationArr keeps three slots. With only maps available, the second and third are empty
  // pairs, and the sheet lists just the filled title plus cancel.
  EXPECT_EQ(screen->mapNavigationArr(),
            (Value::array({{{"使用本地地图导航", "maps://"}}, {{"", ""}}, {{"", ""}}})));
  EXPECT_EQ(showSheet(*screen), (std::vector<std::string>{"使用本地地图导航", "取消"}));
  picture("map_sheet");
  // System maps go through a hand-off with no start point, and with the destination converted to
  // GCJ-02 to within 5e-9.
  const size_t before = handOffs();
  ASSERT_TRUE(ui::driving::tapAlertButton("使用本地地图导航"));
  ASSERT_EQ(handOffs(), before + 1);
  const kits::HandOffRecord record = kits::testing::handOffRecords().back();
  EXPECT_EQ(record.app, kits::kHandOffSystemMaps);
  EXPECT_FALSE(record.start.has_value());  // from the current location
  EXPECT_NEAR(record.destination.latitude, kGcjLatitude, 5e-9);
  EXPECT_NEAR(record.destination.longitude, kGcjLongitude, 5e-9);
  EXPECT_EQ(record.destinationName, "西湖 音乐节");
  EXPECT_EQ(record.directionsMode, "driving");
  EXPECT_TRUE(record.opened);
  tvltest::settle(*clock);
  picture("map");
}

TEST_F(MapScreenTest, AmapOnlyOpensItsUrlWithTheEncodedNameAndGcjDegrees) {
  install("iosamap");
  auto screen = open(kActivity);
  // With only iosamap installed, the Baidu title stays empty and the Amap title is set.
  EXPECT_EQ(screen->baiduMapString(), "");
  EXPECT_EQ(screen->autoMapString(), "使用高德地图导航");
  EXPECT_EQ(showSheet(*screen),
            (std::vector<std::string>{"使用本地地图导航", "使用高德地图导航", "取消"}));
  const size_t before = handOffs();
  openedURLs.clear();
  ASSERT_TRUE(ui::driving::tapAlertButton("使用高德地图导航"));
  // Amap opens a URL instead of a hand-off, so the count is unchanged. The URL carries the encoded
  // name and the GCJ degrees to eight decimals, matching kGcjLatitude and kGcjLongitude.
  EXPECT_EQ(handOffs(), before);
  EXPECT_EQ(openedURLs,
            std::vector<std::string>{"iosamap://viewMap?sourceApplication=DAVORI&backScheme=davori&"
                                     "poiname=%E8%A5%BF%E6%B9%96+%E9%9F%B3%E4%B9%90%E8%8A%82&"
                                     "lat=39.90865674&lon=116.39762729&dev=0"});
}

TEST_F(MapScreenTest, BaiduOnlyCancelOpensNothingAndItsEntryHandsOverTheBd09Point) {
  install("baidumap");
  auto screen = open(kActivity);
  EXPECT_EQ(showSheet(*screen),
            (std::vector<std::string>{"使用本地地图导航", "使用百度地图导航", "取消"}));
  const size_t before = handOffs();
  openedURLs.clear();
  // Cancel neither opens a URL nor adds a hand-off.
  ASSERT_TRUE(ui::driving::tapAlertButton("取消"));
  EXPECT_TRUE(openedURLs.empty());
  EXPECT_EQ(handOffs(), before);

  showSheet(*screen);
  ASSERT_TRUE(ui::driving::tapAlertButton("使用百度地图导航"));
  ASSERT_EQ(handOffs(), before + 1);
  const kits::HandOffRecord record = kits::testing::handOffRecords().back();
  EXPECT_EQ(record.app, kits::kHandOffMapKitApp);
  EXPECT_EQ(record.destination, (kits::Coordinate{39.915, 116.404}));
  EXPECT_EQ(record.destinationName, "西湖 音乐节");
  EXPECT_EQ(record.naviType, 0);
  EXPECT_EQ(record.backScheme, "davori://");
  EXPECT_TRUE(record.opened);
  EXPECT_EQ(openedURLs.size(), 1u);
}

TEST_F(MapScreenTest, CoordinatesAsNumbersOrTextAndRecordsWithoutAPlace) {
  struct Case {
    Value lat, lng;
    bool usable;
  };
  // lat and lng are read as a number or as text, in any mix. A missing, empty or non-numeric
  // value, or a longitude of 200, makes the place unusable: no marker and no right nav button.
  const Case cases[] = {
      {39.915, 116.404, true},   {"39.915", "116.404", true}, {"39.915", 116.404, true},
      {nullptr, 116.404, false}, {"", "116.404", false},      {"北纬39", "116.404", false},
      {"39.915", "200", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(base::dumpJson(c.lat) + " " + base::dumpJson(c.lng));
    Value record = kActivity;
    record["lat"] = c.lat;
    record["lng"] = c.lng;
    // Assigning null and then erasing turns the nullptr case into a missing key rather than a null
    // value.
    if (c.lat.is_null()) record.erase("lat");
    auto screen = open(record);
    EXPECT_EQ(screen->hasMerchentPlace(), c.usable);
    if (c.usable) {
      ASSERT_EQ(screen->mapView()->annotations().size(), 1u);
      EXPECT_EQ(screen->mapView()->annotations()[0]->coordinate(),
                (kits::Coordinate{39.915, 116.404}));
      EXPECT_NE(screen->superNavBarView()->rightButton(), nullptr);
    } else {
      EXPECT_TRUE(screen->mapView()->annotations().empty());
      EXPECT_EQ(screen->superNavBarView()->rightButton(), nullptr);
    }
    // Each case pops its screen, so the next one is pushed onto home.
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
  }
  // A record with only a name, shown for the screenshot.
  auto screen = open({{"activityName", "无地点"}});
  picture("map_no_place");
}

TEST_F(MapScreenTest, TheLocationServiceFollowsTheScreen) {
  // Held outside the block, so the service can still be checked once the screen has been popped
  // and its pointer has gone out of scope.
  std::shared_ptr<kits::MapLocationService> service;
  {
    auto screen = open(kActivity);
    service = screen->locService();
    EXPECT_TRUE(service->isRunning());
    // Covered by another screen: the map and the service stop talking to it.
    navigation->pushViewController(std::make_shared<TVLBaseViewController>(), false);
    tvltest::settle(*clock);
    EXPECT_FALSE(screen->mapView()->isVisible());
    EXPECT_EQ(screen->mapView()->delegate(), nullptr);
    EXPECT_EQ(service->delegate(), nullptr);
    navigation->popViewControllerAnimated(false);
    tvltest::settle(*clock);
    // Uncovering the screen gives the service its delegate back.
    EXPECT_EQ(service->delegate(), screen);
    ui::driving::tapView(screen->superNavBarView()->leftButton());
    tvltest::settle(*clock);
  }
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_FALSE(service->isRunning());
}

TEST_F(MapScreenTest, UnusedPartsUserMarkerReverseConversionAndBottomBar) {
  auto screen = open(kActivity);
  // The screen has a user marker but does not place it. The test adds it to check that it draws as
  // a green pin with the userAnnoMark reuse id.
  const auto& user = screen->userAnnotation();
  EXPECT_EQ(user->title(), "我的位置");
  screen->mapView()->addAnnotation(user);
  screen->mapView()->layoutIfNeeded();
  auto pin = std::dynamic_pointer_cast<kits::PinAnnotationView>(
      screen->mapView()->viewForAnnotation(user));
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->reuseIdentifier(), "userAnnoMark");
  EXPECT_EQ(pin->pinColor(), kits::PinAnnotationColorGreen);

  // Converts the GCJ-02 point back to BD-09 and lands within 1e-6 of the record's coordinates, the
  // reverse of the conversion used for the system maps hand-off.
  kits::Coordinate back = TVLMapViewController::mapABCConvertToBaiDu({kGcjLatitude, kGcjLongitude});
  EXPECT_NEAR(back.latitude, 39.915, 1e-6);
  EXPECT_NEAR(back.longitude, 116.404, 1e-6);

  auto bottom = screen->loadBottomView();
  // 572 + 95 = 667, the same bottom edge as the map (64 + 603). The last subview is the details
  // button, with a title and an image.
  EXPECT_EQ(bottom->frame(), ui::Rect(0, 572, 375, 95));
  auto detail = std::dynamic_pointer_cast<ui::Button>(bottom->subviews().back());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->titleForState(ui::ControlStateNormal), "查看详情");
  EXPECT_NE(detail->imageForState(ui::ControlStateNormal), nullptr);
  picture("map_bottom_bar");
}

}  // namespace
