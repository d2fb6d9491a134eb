// The location service on the simulated device: authorisation, the 100-metre rule, geocoding
// to a city of the list, the stored position, the upload and the notifications; and the
// address store of the device location recorder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/notification_center.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/base/relaunch.h"
#include "platform/driving/ui/alerts.h"
#include "platform/kits/location/geocoder.h"
#include "platform/kits/location/location_manager.h"
#include "platform/ui/app/window.h"
#include "tests/tvl_ios/network/request_layer_fixture.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/network/services/TVLLocationManager.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

using base::Value;

// The endpoint the service posts the device position to.
constexpr const char* kUpload = "interface=User&api=updateCoordinate";
// Degrees of latitude per metre on the distance helper's sphere.
constexpr double kDegreesPerMetre = 1.0 / 111196.0;
// The starting fix of the tests, which geocodes to the city with id 440300.
const kits::Coordinate kShenzhen{22.5400, 114.0500};

// The four notifications of the service, in the order they came, with their objects.
class NotificationLog {
 public:
  // Each observer is registered with a null object, so it hears every sender. The handlers capture
  // this, so a log must stay where it was built until its destructor removes them.
  NotificationLog() {
    for (const char* name : {TVLLocationManagerCityChangeNotification,
                             TVLLocationManagerDidSuccessedLocateNotification,
                             TVLLocationManagerDidFailedLocateNotification,
                             TVLLocationManagerDidSwitchCityNotification}) {
      handles_.push_back(base::NotificationCenter::defaultCenter().addObserverForName(
          name, nullptr, [this](const base::Notification& n) {
            names.push_back(n.name());
            objects.push_back(n.object());
          }));
    }
  }
  ~NotificationLog() {
    for (const auto& handle : handles_) {
      base::NotificationCenter::defaultCenter().removeObserver(handle.get());
    }
  }
  // Counts the entries of one notification name in the order log.
  size_t count(const std::string& name) const {
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
  }

  std::vector<std::string> names;
  // The objects the notifications carried, kept in arrival order alongside the names.
  std::vector<std::shared_ptr<void>> objects;

 private:
  std::vector<std::shared_ptr<base::NotificationObserver>> handles_;
};

class LocationServiceTest : public reqtest::RequestLayerTest {
 protected:
  // A key, visible window is needed for alerts to be shown.
  void SetUp() override {
    RequestLayerTest::SetUp();
    window->makeKeyAndVisible();
  }
  // Taps the alert button until no alert remains, so an alert left open does not carry into the
  // next test.
  void TearDown() override {
    while (ui::driving::visibleAlert()) ui::driving::tapAlertButton("确定");
  }
  // Moves the device and waits until the service's location manager has the position.
  void moveTo(const std::shared_ptr<AIFLocationManager>& service, kits::Coordinate to) {
    // Polls until the manager's latitude is within 1e-7 degrees of the target, which marks the
    // move as arrived.
    kits::testing::moveDevice(to);
    ASSERT_TRUE(pumpUntil([&] {
      const auto& last = service->locationManager()->location();
      return last && std::fabs(last->coordinate().latitude - to.latitude) < 1e-7;
    }));
  }
  // Moves only the latitude. For example, 60 metres adds 60 / 111196, about 0.00054 degrees.
  static kits::Coordinate north(kits::Coordinate from, double metres) {
    return {from.latitude + metres * kDegreesPerMetre, from.longitude};
  }

  std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
  // The log is built with the fixture, so it sees only notifications posted during this test.
  NotificationLog log;
};

// A denied status shows the alert, reports a failure and clears a position stored earlier.
TEST_F(LocationServiceTest, DeniedLocationAlertsReportsAndClearsThePosition) {
  kits::testing::setLocationAuthorizationStatus(kits::LocationAuthorizationStatus::kDenied);
  TVLUserPassport::setCurrentCLLocation(Value{{"latitude", "22.5"}, {"longitude", "114.0"}});
  auto service = AIFLocationManager::sharedInstance();
  ASSERT_TRUE(pumpUntil([] { return ui::driving::visibleAlert() != nullptr; }));

  auto alert = ui::driving::visibleAlert();
  EXPECT_EQ(alert->title(), "当前定位服务不可用");
  EXPECT_EQ(alert->message(), "请到“设置->隐私->定位服务”中开启定位");
  EXPECT_TRUE(alert->buttonWithTitle("确定"));
  EXPECT_EQ(service->locationResult(), AIFLocationResultFailed);
  EXPECT_EQ(service->locationStatus(), AIFLocationServiceStateDenied);
  EXPECT_GE(log.count(TVLLocationManagerDidFailedLocateNotification), 1u);
  EXPECT_TRUE(TVLUserPassport::getCurrentCLLocationForGPS().is_null());
  EXPECT_FALSE(TVLUserPassport::locationIsEnable());
}

// The prompt is answered with a refusal, which turns the system status to denied.
TEST_F(LocationServiceTest, ARefusalAtTheFirstPromptIsReportedByTheNextCheck) {
  base::Settings::shared().set("location.prompt_answer", "deny");
  auto service = AIFLocationManager::sharedInstance();
  ASSERT_TRUE(pumpUntil([] {
    return kits::LocationManager::authorizationStatus() ==
           kits::LocationAuthorizationStatus::kDenied;
  }));
  // A short extra pump gives any late notification a chance to show up.
  pumpUntil([] { return false; }, 0.1);
  EXPECT_EQ(log.count(TVLLocationManagerDidFailedLocateNotification), 0u);
  // The service has not yet taken the refusal in; no failure has been posted and its status is
  // still undetermined.
  EXPECT_EQ(service->locationStatus(), AIFLocationServiceStateNotDetermined);

  // locationIsEnable runs the check itself. It updates the service to denied and posts one failure
  // notification, without an alert.
  EXPECT_FALSE(TVLUserPassport::locationIsEnable());
  EXPECT_EQ(service->locationStatus(), AIFLocationServiceStateDenied);
  EXPECT_EQ(log.count(TVLLocationManagerDidFailedLocateNotification), 1u);
  EXPECT_FALSE(ui::driving::visibleAlert());
}

TEST_F(LocationServiceTest, AFirstFixLocatesTheCityAndMovesUnder100MetresAreIgnored) {
  // A signed-in user is what lets the position be uploaded.
  TVLUserPassport::storageUserInfo(Value{{"userID", "7"}});
  kits::testing::moveDevice(kShenzhen);
  auto service = AIFLocationManager::sharedInstance();
  ASSERT_TRUE(pumpUntil([&] { return log.names.size() >= 2; }));

  // The first fix posts the city change first and the success second, and both carry the service
  // as their object.
  EXPECT_EQ(log.names,
            (std::vector<std::string>{TVLLocationManagerCityChangeNotification,
                                      TVLLocationManagerDidSuccessedLocateNotification}));
  EXPECT_EQ(log.objects[0], std::shared_ptr<void>(service));
  EXPECT_EQ(service->locatedCityID(), "440300");
  EXPECT_EQ(service->locatedCityName(), "深圳");
  EXPECT_EQ(service->locationResult(), AIFLocationResultLocated);
  EXPECT_EQ(TVLUserPassport::getCurrentCity(), (Value{{"cityID", "440300"}, {"cityName", "深圳"}}));
  // The stored GPS position is the fix written with six decimals.
  Value first{{"latitude", "22.540000"}, {"longitude", "114.050000"}};
  EXPECT_EQ(TVLUserPassport::getCurrentCLLocationForGPS(), first);

  ASSERT_TRUE(pumpUntil([&] { return server->requestCount(kUpload) == 1; }));
  auto upload = server->requests(kUpload).at(0);
  Value map = TVLUserPassport::getCurrentCLLocation();
  // The upload form carries the user id and the same latitude and longitude texts as the stored
  // map.
  EXPECT_EQ(upload.form["userID"], "7");
  EXPECT_EQ(upload.form["lat"], base::stringValue(map, "latitude"));
  EXPECT_EQ(upload.form["lng"], base::stringValue(map, "longitude"));

  // 60 metres is under the 100-metre rule, so the stored position and the upload count stay as
  // they were.
  moveTo(service, north(kShenzhen, 60));
  pumpUntil([] { return false; }, 0.2);
  EXPECT_EQ(TVLUserPassport::getCurrentCLLocationForGPS(), first);
  EXPECT_EQ(server->requestCount(kUpload), 1u);

  // 150 metres on: stored and uploaded again, but the city is the same, so nothing is posted.
  moveTo(service, north(kShenzhen, 150));
  // The second upload is awaited before the position is compared, and the position must then
  // differ from the first fix.
  ASSERT_TRUE(pumpUntil([&] { return server->requestCount(kUpload) == 2; }));
  EXPECT_NE(TVLUserPassport::getCurrentCLLocationForGPS(), first);
  pumpUntil([] { return false; }, 0.2);
  // No further notification beyond the first two, because the city did not change.
  EXPECT_EQ(log.names.size(), 2u);
}

// Without a stored user, a successful fix posts no upload at all.
TEST_F(LocationServiceTest, NothingIsUploadedWhileNobodyIsSignedIn) {
  kits::testing::moveDevice(kShenzhen);
  auto service = AIFLocationManager::sharedInstance();
  ASSERT_TRUE(
      pumpUntil([&] { return log.count(TVLLocationManagerDidSuccessedLocateNotification); }));
  pumpUntil([] { return false; }, 0.3);
  EXPECT_EQ(server->requestCount(kUpload), 0u);
}

TEST_F(LocationServiceTest, PlacemarksAreLookedUpInTheCityList) {
  struct Case {
    const char* name;
    // An empty cityID means a failure is expected.
    std::string city;    // "City" of the address
    std::string state;   // "State"
    const char* cityID;  // nullptr: a failure is reported
  } cases[] = {
      {"city with its ending", "深圳市", "广东省", "440300"},
      {"municipality without a city", "", "北京市", "110100"},
      {"latin name", "Beijing", "", "110100"},
      {"listed under its whole name", "呼和浩特", "内蒙古自治区", "150100"},
      {"province only", "", "广东省", nullptr},
      {"not in the list", "香港特别行政区", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new manager per case, fed a placemark directly, keeps the device and the shared instance
    // out of it.
    auto service = RTAPIBaseManager::makeManager<AIFLocationManager>();
    // The failure count before the case lets the check look only at this case's own increment.
    size_t failures = log.count(TVLLocationManagerDidFailedLocateNotification);
    kits::Placemark placemark{kits::Location(0, 0), "", c.city, c.state, "", ""};
    service->reverseGeocodeDidFinish({placemark});
    // A match sets the located id and stores the city as the current one. A province alone, or a
    // name not on the list, reports a failure.
    if (c.cityID) {
      EXPECT_EQ(service->locatedCityID(), c.cityID);
      EXPECT_EQ(base::stringValue(TVLUserPassport::getCurrentCity(), "cityID"), c.cityID);
    } else {
      EXPECT_EQ(service->locationResult(), AIFLocationResultFailed);
      EXPECT_EQ(log.count(TVLLocationManagerDidFailedLocateNotification), failures + 1);
    }
  }
}

// An empty districtId leaves the address incomplete, so nothing is stored and the getter gives
// null.
TEST(TVLLocationManagerTest, AnAddressIsStoredOnlyWhenComplete) {
  Value address{{"provinceName", "广东省"}, {"provinceId", "440000"},   {"cityName", "深圳市"},
                {"cityId", "440300"},       {"districtName", "南山区"}, {"districtId", ""}};
  TVLLocationManager::addressSaveWithDict(address, true);
  EXPECT_TRUE(TVLLocationManager::getPrefrenceAddressDict().is_null());

  // With district and town ids filled in, the address is stored as divisionCode/divisionName
  // dictionaries, and the change flag is set to "Y".
  address["districtId"] = "440305";
  address["townName"] = "粤海街道";
  address["townId"] = "440305007";
  TVLLocationManager::addressSaveWithDict(address, false);
  Value stored = TVLLocationManager::getPrefrenceAddressDict();
  EXPECT_EQ(stored["districtDict"],
            (Value{{"divisionCode", "440305"}, {"divisionName", "南山区"}}));
  EXPECT_EQ(stored["townDict"],
            (Value{{"divisionCode", "440305007"}, {"divisionName", "粤海街道"}}));
  EXPECT_EQ(base::UserDefaults::standard().objectForKey("isUserChangeAreaInfo"), "Y");
}

// The recorder keeps the province of the geocoded place, and nothing when the place has none.
TEST_F(LocationServiceTest, TheRecorderKeepsTheGeocodedProvince) {
  kits::testing::moveDevice(kShenzhen);
  const kits::Location at(kShenzhen.latitude, kShenzhen.longitude);
  for (const char* state : {"", "广东省"}) {
    SCOPED_TRACE(state);
    // The geocoder is made to return this placemark, whose province is empty in the first pass.
    kits::setPlacemarkForTesting(
        kits::Placemark{.location = at, .locality = "深圳市", .administrativeArea = state});
    // A simulated relaunch gives the shared recorder a new instance, so the second pass does not
    // reuse the first one's result.
    base::driving::simulateRelaunch();  // a new recorder
    auto recorder = TVLLocationManager::shareLocationManager();
    recorder->turningOnLocation();
    // The stored value is read only once the recorder has a location and its geocoder has
    // finished.
    ASSERT_TRUE(pumpUntil([&] {
      return recorder->locationManager()->location() && !recorder->geocoder()->isGeocoding();
    }));
    Value stored = base::UserDefaults::standard().objectForKey("DeviceActivationAddress");
    // An empty province leaves the stored value null; otherwise it is the province text.
    EXPECT_EQ(stored, *state ? Value(state) : Value());
  }
}

}  // namespace
