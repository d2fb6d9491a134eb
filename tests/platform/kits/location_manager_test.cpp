/*
 * Exercises the location manager against a simulated device moved by the testing helpers. It
 * covers authorization answers and settings, the distance filter, one-shot requests, the
 * single-position callback for older delegates, and that nothing is kept alive. RecordingDelegate
 * turns each callback into one string. takeEvents() first runs the main loop's pending work, so
 * callbacks queued there are included, and it empties the log. Each test gets a new manager with
 * the recorder set as its delegate.
 */
#include "platform/kits/location/location_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/driving/base/relaunch.h"

namespace kits {
namespace {

using LocationManagerStatus = LocationAuthorizationStatus;

// Writes each callback as one line, so a test compares what happened, in order.
class RecordingDelegate : public LocationManagerDelegate {
 public:
  // With takesLocations false, didUpdateLocations returns false. The manager then falls back to
  // didUpdateToLocation, as the older-delegate test shows.
  explicit RecordingDelegate(bool takesLocations = true) : takesLocations_(takesLocations) {}

  bool didUpdateLocations(LocationManager&, const std::vector<Location>& locations) override {
    if (!takesLocations_) return false;
    // One line per location, in the order delivered.
    for (const auto& l : locations) events.push_back("update " + text(l.coordinate()));
    return true;
  }
  void didUpdateToLocation(LocationManager&, const Location& newLocation,
                           const std::optional<Location>& oldLocation) override {
    events.push_back("legacy " + text(newLocation.coordinate()) + " from " +
                     (oldLocation ? text(oldLocation->coordinate()) : "none"));
  }
  void didFailWithError(LocationManager&, const Error& error) override {
    events.push_back("fail " + std::to_string(error.code));
  }
  void didChangeAuthorizationStatus(LocationManager&, LocationManagerStatus status) override {
    events.push_back("status " + std::to_string(static_cast<int>(status)));
  }

  std::vector<std::string> takeEvents() {
    base::RunLoop::main().runPending();
    // Returns the log and leaves it empty for the next step.
    return std::exchange(events, {});
  }

  std::vector<std::string> events;

 private:
  static std::string text(Coordinate c) {
    char buffer[64];
    // Four decimals make the coordinates compare as exact strings: 39.9042 prints as "39.9042".
    std::snprintf(buffer, sizeof buffer, "%.4f,%.4f", c.latitude, c.longitude);
    return buffer;
  }
  bool takesLocations_;
};

// Expected event strings: each status line carries the enum's integer value.
const std::string kUndetermined = "status 0", kDenied = "status 2", kAlways = "status 3",
                  kWhenInUse = "status 4";
constexpr Coordinate kTiananmen{39.9042, 116.4074};
const std::string kFailDenied = "fail 1", kFailUnknown = "fail 0";

struct Fixture : ::testing::Test {
  std::shared_ptr<LocationManager> manager = LocationManager::create();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
  Fixture() { manager->setDelegate(delegate); }
};

using LocationManagerTest = Fixture;

TEST_F(LocationManagerTest, AuthorizationIsUndeterminedUntilAskedAndAnsweredOnTheMainLoop) {
  EXPECT_EQ(LocationManager::authorizationStatus(), LocationManagerStatus::kNotDetermined);
  // A status callback arrives from the main loop without any request.
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{kUndetermined});

  // The request changes nothing at once. The when-in-use answer comes only when the main loop
  // runs.
  manager->requestWhenInUseAuthorization();
  EXPECT_EQ(LocationManager::authorizationStatus(), LocationManagerStatus::kNotDetermined);
  EXPECT_TRUE(delegate->events.empty());
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{kWhenInUse});
  EXPECT_EQ(LocationManager::authorizationStatus(), LocationManagerStatus::kAuthorizedWhenInUse);

  // Once answered, asking again changes nothing; the answer outlives a relaunch.
  manager->requestAlwaysAuthorization();
  EXPECT_TRUE(delegate->takeEvents().empty());
  // The answer is stored, so it is read back unchanged after a relaunch.
  base::driving::simulateRelaunch();
  EXPECT_EQ(LocationManager::authorizationStatus(), LocationManagerStatus::kAuthorizedWhenInUse);
}

TEST_F(LocationManagerTest, PromptAnswerAndServicesComeFromSettings) {
  delegate->takeEvents();
  // The prompt_answer setting makes the prompt deny. Starting updates afterwards fails with code
  // 1.
  base::Settings::shared().set("location.prompt_answer", "deny");
  manager->requestAlwaysAuthorization();
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{kDenied});
  manager->startUpdatingLocation();
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{kFailDenied});

  // authorizationStatus() reads the authorization setting directly, and an unrecognised value
  // reads as not determined.
  base::Settings::shared().set("location.authorization", "always");
  EXPECT_EQ(LocationManager::authorizationStatus(), LocationManagerStatus::kAuthorizedAlways);
  base::Settings::shared().set("location.authorization", "nonsense");
  EXPECT_EQ(LocationManager::authorizationStatus(), LocationManagerStatus::kNotDetermined);

  // With services off nobody is asked and updates fail.
  testing::setLocationServicesEnabled(false);
  EXPECT_FALSE(LocationManager::locationServicesEnabled());
  manager->requestWhenInUseAuthorization();
  // With services off, a request yields a code 1 failure instead of a status change, and the
  // status stays not determined.
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{kFailDenied});
  EXPECT_EQ(LocationManager::authorizationStatus(), LocationManagerStatus::kNotDetermined);
}

TEST_F(LocationManagerTest, ThePositionMovesOnlyWhenTheTestMovesIt) {
  // Setting the status before anything is taken adds to the log, so the start yields the initial
  // status 0, then 3, then the current position.
  testing::setLocationAuthorizationStatus(LocationManagerStatus::kAuthorizedAlways);
  testing::moveDevice(kTiananmen);
  // Positions less than 100 m from the last delivered one are not reported.
  manager->setDistanceFilter(100);
  manager->startUpdatingLocation();
  EXPECT_EQ(delegate->takeEvents(),
            (std::vector<std::string>{kUndetermined, kAlways, "update 39.9042,116.4074"}));
  EXPECT_TRUE(delegate->takeEvents().empty());

  testing::moveDevice({39.9042, 116.4081});  // ~60 m: under the filter
  EXPECT_TRUE(delegate->takeEvents().empty());
  testing::moveDevice({39.9042, 116.4092});  // ~150 m from the last delivered position
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{"update 39.9042,116.4092"});
  // location() holds the position delivered last.
  EXPECT_NEAR(manager->location()->coordinate().longitude, 116.4092, 1e-9);

  testing::failLocationUpdates();
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{kFailUnknown});

  // Once stopped, neither moves nor failures reach the delegate.
  manager->stopUpdatingLocation();
  testing::moveDevice({31.2304, 121.4737});
  testing::failLocationUpdates();
  EXPECT_TRUE(delegate->takeEvents().empty());
}

TEST_F(LocationManagerTest, UpdatesWaitForTheAnswerAndFollowARefusal) {
  testing::moveDevice(kTiananmen);
  // Updates started before authorization wait. The first position comes right after the
  // when-in-use answer.
  manager->startUpdatingLocation();
  manager->requestWhenInUseAuthorization();
  EXPECT_EQ(delegate->takeEvents(),
            (std::vector<std::string>{kUndetermined, kWhenInUse, "update 39.9042,116.4074"}));
  // A later refusal reports the status change first, then a code 1 failure.
  testing::setLocationAuthorizationStatus(LocationManagerStatus::kDenied);
  EXPECT_EQ(delegate->takeEvents(), (std::vector<std::string>{kDenied, kFailDenied}));
}

TEST_F(LocationManagerTest, OneShotDeliversOnceAndFailsWithoutAPosition) {
  testing::setLocationAuthorizationStatus(LocationManagerStatus::kAuthorizedWhenInUse);
  delegate->takeEvents();
  // With no position yet, the one-shot request fails with code 0 and leaves the manager not
  // updating.
  manager->requestLocation();
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{kFailUnknown});
  EXPECT_FALSE(manager->isUpdating());

  testing::moveDevice(kTiananmen);
  // The one-shot delivers the current position once and ignores later moves.
  manager->requestLocation();
  EXPECT_EQ(delegate->takeEvents(), std::vector<std::string>{"update 39.9042,116.4074"});
  testing::moveDevice({31.2304, 121.4737});
  EXPECT_TRUE(delegate->takeEvents().empty());
}

TEST_F(LocationManagerTest, OlderDelegatesGetTheSinglePositionForm) {
  auto older = std::make_shared<RecordingDelegate>(false);
  manager->setDelegate(older);
  testing::setLocationAuthorizationStatus(LocationManagerStatus::kAuthorizedWhenInUse);
  testing::moveDevice(kTiananmen);
  manager->startUpdatingLocation();
  testing::moveDevice({31.2304, 121.4737});
  // Each older-form callback carries the new position and the previous one. The first previous
  // position reads "none".
  EXPECT_EQ(older->takeEvents(), (std::vector<std::string>{
                                     kUndetermined, kWhenInUse, "legacy 39.9042,116.4074 from none",
                                     "legacy 31.2304,121.4737 from 39.9042,116.4074"}));
}

TEST_F(LocationManagerTest, NeitherDelegateNorManagerIsKeptAlive) {
  std::weak_ptr<RecordingDelegate> weakDelegate = delegate;
  delegate.reset();
  // The manager does not keep its delegate alive, so the test's reset alone expires it.
  EXPECT_TRUE(weakDelegate.expired());
  testing::setLocationAuthorizationStatus(LocationManagerStatus::kAuthorizedWhenInUse);
  testing::moveDevice(kTiananmen);
  manager->startUpdatingLocation();
  base::RunLoop::main().runPending();  // nobody to tell: no crash
  // With no delegate, updates still record the position.
  EXPECT_TRUE(manager->location().has_value());

  auto listener = std::make_shared<RecordingDelegate>();
  manager->setDelegate(listener);
  std::weak_ptr<LocationManager> weakManager = manager;
  manager.reset();
  // Only the test held the manager, and once it is gone, later moves reach no delegate.
  EXPECT_TRUE(weakManager.expired());
  testing::moveDevice({31.2304, 121.4737});
  EXPECT_TRUE(listener->takeEvents().empty());
}

}  // namespace
}  // namespace kits
