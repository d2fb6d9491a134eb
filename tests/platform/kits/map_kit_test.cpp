/*
 * Exercises the map kit against the test environment: starting the engine with a key, a map view
 * that gets pin views from a delegate and the user's position from a location service, and
 * hand-offs that open another app's URL. MapScreen serves as delegate to both the map view and the
 * location service, and it counts the pins it creates and the location failures it receives.
 * Location fixes and failures arrive asynchronously, so the tests wait on the main run loop. Each
 * hand-off that succeeds is checked against both its record and the application's URL requests.
 */
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "platform/ui/app/application.h"

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/location/location_manager.h"
#include "platform/kits/map/coordinate_converter.h"
#include "platform/kits/map/hand_off.h"
#include "platform/kits/map/map_item.h"
#include "platform/kits/map/map_location_service.h"
#include "platform/kits/map/map_manager.h"
#include "platform/kits/map/map_view.h"
#include "platform/kits/map/navigation.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/drawing/renderer.h"
#include "tests/support/test_environment.h"

namespace kits {
namespace {

// The two malformed keys must leave the engine unstarted. Only the key read from the settings
// under "map.app_key" starts it.
TEST(MapManagerTest, StartsWithAWellFormedKeyOnly) {
  EXPECT_FALSE(MapManager().start(""));
  EXPECT_FALSE(MapManager().start("key with spaces"));
  EXPECT_FALSE(MapManager::isEngineStarted());
  EXPECT_TRUE(MapManager().start(base::Settings::shared().string("map.app_key")));
  EXPECT_TRUE(MapManager::isEngineStarted());
}

// A screen's part in the map: place pins from the reuse queue, the user's position handed on.
class MapScreen : public MapViewDelegate, public MapLocationServiceDelegate {
 public:
  explicit MapScreen(std::shared_ptr<MapView> map) : map_(std::move(map)) {}

  // The dequeue returns nothing while no view with this identifier is queued, and only then is a
  // red, dropping, draggable pin built. `made` counts these builds, so the test can show that a
  // second appearance reuses the first pin.
  std::shared_ptr<AnnotationView> viewForAnnotation(
      MapView& mapView, const std::shared_ptr<PointAnnotation>& annotation) override {
    auto view = mapView.dequeueReusableAnnotationViewWithIdentifier("merAnnoMark");
    if (!view) {
      auto pin = std::make_shared<PinAnnotationView>(annotation, "merAnnoMark");
      pin->setPinColor(PinAnnotationColorRed);
      pin->setAnimatesDrop(true);
      pin->setDraggable(true);
      view = pin;
      ++made;
    }
    return view;
  }
  // Each fix is forwarded to the map, which is how the map's user location and its dot get set.
  void didUpdateUserLocation(MapLocationService&, const UserLocation& location) override {
    map_->updateLocationData(location);
  }
  // The error itself is ignored; only the count is checked.
  void didFailToLocateUserWithError(MapLocationService&, const Error& error) override {
    ++failures;
  }

  int made = 0;
  int failures = 0;

 private:
  std::shared_ptr<MapView> map_;
};

TEST(MapViewTest, ShowsTheSelectedPlaceAndFollowsTheUser) {
  // Bounds are 375 by 603 points, so the centred map's middle is at 187.5, 301.5.
  auto map = std::make_shared<MapView>(ui::Rect(0, 64, 375, 603));
  auto screen = std::make_shared<MapScreen>(map);
  map->setShowsUserLocation(true);
  // Zoom 30 is above the maximum and is clamped, so the later call to 16 sets the level actually
  // used.
  map->setZoomLevel(30);
  EXPECT_EQ(map->zoomLevel(), MapView::kMaxZoomLevel);
  map->setZoomLevel(16);
  auto place = std::make_shared<PointAnnotation>();
  place->setCoordinate({39.915, 116.404});
  place->setTitle("建国门外大街1号");
  map->addAnnotation(place);
  map->selectAnnotation(place, true);
  map->setCenterCoordinate(place->coordinate());

  // The screen appears: the delegates are set after the map's hook, as screens do.
  map->viewWillAppear();
  // Cleared and restored at 140 to 145 around a disappearance.
  map->setDelegate(screen);
  auto service = MapLocationService::create();
  service->setDelegate(screen);
  testing::setLocationAuthorizationStatus(LocationAuthorizationStatus::kAuthorizedWhenInUse);
  // The device reports WGS-84, so the kit's BD-09 point is converted down to it. At 126 it is
  // converted back to BD-09 before being compared in screen points.
  const Coordinate device = bd09ToWgs84({39.914, 116.403});  // a little south-west
  testing::moveDevice(device);
  service->startUserLocationService();
  // Waits until a fix has gone from the service through MapScreen into the map.
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return map->userLocation().has_value(); }));
  map->layoutIfNeeded();

  // Laid out first, so the map already holds the view the delegate supplied.
  auto pin = std::dynamic_pointer_cast<PinAnnotationView>(map->viewForAnnotation(place));
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->reuseIdentifier(), "merAnnoMark");
  EXPECT_TRUE(pin->isSelected());
  ASSERT_TRUE(pin->calloutView());
  EXPECT_EQ(pin->calloutView()->text(), "建国门外大街1号");
  // The pin's tip is the place, in the middle of the centred map.
  ui::Rect frame = pin->frame();
  // The pin's tip, meaning its horizontal middle and its bottom edge, sits on the centred
  // coordinate.
  EXPECT_DOUBLE_EQ(frame.midX(), 375 / 2.0);
  EXPECT_DOUBLE_EQ(frame.maxY(), 603 / 2.0);
  // The user's dot is at the device's position in the kit's system.
  ui::Point expected = map->convertCoordinateToPoint(wgs84ToBd09(device));
  EXPECT_NEAR(map->userLocationView()->center().x, expected.x, 0.01);
  EXPECT_NEAR(map->userLocationView()->center().y, expected.y, 0.01);
  EXPECT_TRUE(map->bounds().contains(expected));

  // Scale 1 makes bitmap pixels equal to points, so frame coordinates can index pixels at 133.
  auto image = ui::Renderer::renderView(*map, 1);
  ASSERT_TRUE(image);
  ui::Renderer::writePNG(*map, tvltest::artifactDir() + "/map_view.png");
  // Samples half a pin width below the pin's top. The pixel's red byte sits in bits 16 to 23 and
  // its green byte in bits 8 to 15.
  uint32_t head =
      image->bitmap().pixel(static_cast<int>(frame.midX()),
                            static_cast<int>(frame.minY() + PinAnnotationView::kWidth / 2));
  EXPECT_GT((head >> 16) & 0xFF, 2 * ((head >> 8) & 0xFF));  // a red pin head

  // Disappearing and appearing again reuses the pin; a lost fix is a failure.
  map->viewWillDisappear();
  // Delegates are detached while the screen is hidden, as a screen does.
  map->setDelegate({});
  service->setDelegate({});
  EXPECT_FALSE(map->isVisible());
  map->viewWillAppear();
  map->setDelegate(screen);
  service->setDelegate(screen);
  map->layoutIfNeeded();
  // The same view object comes back, and `made` stays at 1.
  EXPECT_EQ(map->viewForAnnotation(place), pin);
  EXPECT_EQ(screen->made, 1);
  // The next update fails, and the wait ends once the service has reported it to the screen.
  testing::failLocationUpdates();
  ASSERT_TRUE(base::RunLoop::main().runUntil([&] { return screen->failures == 1; }));

  MapView::willEnterBackground();
  EXPECT_TRUE(MapView::isInBackground());
  MapView::didEnterForeground();
  EXPECT_FALSE(MapView::isInBackground());
}

// Handlers for both schemes accept every URL, so opening succeeds and each accepted hand-off
// leaves one record and one URL request.
TEST(HandOffTest, EachHandOffOpensItsAppAndLeavesARecord) {
  auto& app = ui::Application::sharedApplication();
  app.registerURLHandler("baidumap", [](const std::string&) { return true; });
  app.registerURLHandler("maps", [](const std::string&) { return true; });
  NaviPara para;
  para.naviType = kNaviTypeNative;
  para.endPoint = PlanNode{{39.915, 116.404}, "国贸 A"};
  para.appScheme = "davori://";
  EXPECT_TRUE(Navigation::openMapNavigation(para));

  // The system maps take GCJ-02, so the BD-09 point is converted. The converted value is the one
  // checked at 198.
  MapItem place(MapPlacemark{bd09ToGcj02({39.915, 116.404})});
  place.setName("国贸 A");
  EXPECT_TRUE(MapItem::openMapsWithItems(
      {MapItem::mapItemForCurrentLocation(), place},
      {{kLaunchOptionsDirectionsModeKey, kLaunchOptionsDirectionsModeDriving}}));

  // Latitude 91 is out of range. Together with the empty item list at 176, this leaves exactly two
  // records.
  para.endPoint.pt = {91, 0};
  EXPECT_FALSE(Navigation::openMapNavigation(para));  // refused, not recorded
  EXPECT_FALSE(MapItem::openMapsWithItems({}, {}));

  auto records = testing::handOffRecords();
  ASSERT_EQ(records.size(), 2u);
  ASSERT_EQ(app.urlRequests().size(), 2u);
  EXPECT_EQ(app.urlRequests()[0].url, records[0].url);
  const HandOffRecord& kit = records[0];
  EXPECT_EQ(kit.app, kHandOffMapKitApp);
  EXPECT_EQ(kit.destination, (Coordinate{39.915, 116.404}));
  EXPECT_EQ(kit.destinationName, "国贸 A");
  EXPECT_EQ(kit.coordinateSystem, "bd09");
  // kNaviTypeNative is recorded as 0 and sent as type=0.
  EXPECT_EQ(kit.naviType, 0);
  EXPECT_EQ(kit.backScheme, "davori://");
  EXPECT_FALSE(kit.start);
  EXPECT_TRUE(kit.opened);
  // Coordinates carry eight decimals. The name is percent-encoded UTF-8 with the space as %20, and
  // the back scheme's colon and slashes are encoded too.
  EXPECT_EQ(kit.url,
            "baidumap://map/navi?type=0&lat=39.91500000&lng=116.40400000&coord=bd09"
            "&name=%E5%9B%BD%E8%B4%B8%20A&back=davori%3A%2F%2F");

  const HandOffRecord& maps = records[1];
  EXPECT_EQ(maps.app, kHandOffSystemMaps);
  // The first item is the current location, so no start is recorded and the URL says
  // saddr=current.
  EXPECT_FALSE(maps.start);  // from the current location
  EXPECT_NEAR(maps.destination.latitude, 39.90865674, 5e-9);
  EXPECT_EQ(maps.coordinateSystem, "gcj02");
  EXPECT_EQ(maps.directionsMode, "driving");
  EXPECT_EQ(maps.url,
            "maps://?saddr=current&daddr=39.90865674,116.39762729"
            "&dname=%E5%9B%BD%E8%B4%B8%20A&dirflg=d");
}

}  // namespace
}  // namespace kits
