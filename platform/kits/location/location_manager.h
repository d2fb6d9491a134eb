// The device's location service: authorisation, position updates and their delegate.
//
// The device side is simulated and moves only when told: its state lives in settings
// ("location.services_enabled", "location.authorization", "location.prompt_answer",
// "location.position"), which a settings file or the environment may preset and which the
// functions in kits::testing below change. Nothing moves by itself: a delegate hears of a
// position when updates start (if the device has one) and when a test moves the device.
//
// Every callback comes on the main loop, on a later turn than the call that caused it.
// LocationManager is not thread-safe. REQUIRES: used on the main thread. The class queries
// (locationServicesEnabled, authorizationStatus) are thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/kits/error.h"
#include "platform/kits/location/location.h"

namespace kits {

enum class LocationAuthorizationStatus {
  kNotDetermined,  // the application has not asked yet
  kRestricted,
  kDenied,
  kAuthorizedAlways,
  kAuthorizedWhenInUse,
};

inline constexpr const char* kLocationErrorDomain = "kits.location";

enum class LocationErrorCode {
  kLocationUnknown = 0,  // no position could be found
  kDenied = 1,           // services are off or the application is refused
  kGeocodeFoundNoResult = 2,
  kGeocodeCanceled = 3,
};

Error makeLocationError(LocationErrorCode code);

// Accuracy and filter values with a meaning of their own.
inline constexpr double kLocationAccuracyBest = -1.0;
inline constexpr double kDistanceFilterNone = -1.0;

class LocationManager;

// Every operation is optional; the defaults do nothing.
class LocationManagerDelegate {
 public:
  virtual ~LocationManagerDelegate() = default;

  // New positions, the newest last. Answer false (as the default does) to say the delegate does
  // not take this form; the manager then calls didUpdateToLocation instead.
  virtual bool didUpdateLocations(LocationManager& manager,
                                  const std::vector<Location>& locations) {
    return false;
  }
  // The older single-position form: the new position and the one delivered before it.
  virtual void didUpdateToLocation(LocationManager& manager, const Location& newLocation,
                                   const std::optional<Location>& oldLocation) {}
  virtual void didFailWithError(LocationManager& manager, const Error& error) {}
  // Also called once, with the current status, after a delegate is set.
  virtual void didChangeAuthorizationStatus(LocationManager& manager,
                                            LocationAuthorizationStatus status) {}
};

class LocationManager : public std::enable_shared_from_this<LocationManager> {
 public:
  static std::shared_ptr<LocationManager> create();

  LocationManager(const LocationManager&) = delete;
  LocationManager& operator=(const LocationManager&) = delete;

  static bool locationServicesEnabled();
  static LocationAuthorizationStatus authorizationStatus();

  // Held weakly.
  void setDelegate(std::weak_ptr<LocationManagerDelegate> delegate);
  std::shared_ptr<LocationManagerDelegate> delegate() const { return delegate_.lock(); }

  // Metres; kept for callers, the simulated device is always exact.
  double desiredAccuracy() const { return desiredAccuracy_; }
  void setDesiredAccuracy(double metres) { desiredAccuracy_ = metres; }
  // Continuous updates skip moves shorter than this many metres from the last position delivered.
  double distanceFilter() const { return distanceFilter_; }
  void setDistanceFilter(double metres) { distanceFilter_ = metres; }

  // Asks the user, when the status is still undetermined and services are on; the answer
  // ("location.prompt_answer": "allow" grants the kind asked for, "deny" refuses) comes on the
  // main loop and reaches every manager's delegate as a status change. Otherwise does nothing.
  void requestWhenInUseAuthorization();
  void requestAlwaysAuthorization();

  // Continuous updates: the current position, then every move past the distance filter. While
  // the status is undetermined they wait for the answer; when refused or off, a kDenied failure.
  void startUpdatingLocation();
  void stopUpdatingLocation();
  // One position (or one failure, kLocationUnknown when the device has none), then stops.
  void requestLocation();
  bool isUpdating() const { return mode_ != Mode::kIdle; }

  // The last position delivered to this manager.
  const std::optional<Location>& location() const { return location_; }

 private:
  enum class Mode { kIdle, kContinuous, kOneShot };

  LocationManager() = default;

  // What the simulated device reports at one moment. Tasks carry the state of the moment they
  // were posted, so each change is seen once and in order.
  struct DeviceState {
    bool servicesEnabled;
    LocationAuthorizationStatus status;
    std::optional<Coordinate> position;
    static DeviceState current();
  };

  static void requestAuthorization(LocationAuthorizationStatus wanted);
  // Carries a change of the simulated device to every manager (see kits::testing).
  friend void broadcastDeviceChange(bool statusChanged, bool moved,
                                    std::optional<LocationErrorCode> failure);

  // Tells the delegate what `device` means for the updates running; `moved` applies the
  // distance filter. REQUIRES: on the main loop.
  void deliver(const DeviceState& device, bool moved);
  void fail(LocationErrorCode code);

  std::weak_ptr<LocationManagerDelegate> delegate_;
  double desiredAccuracy_ = kLocationAccuracyBest;
  double distanceFilter_ = kDistanceFilterNone;
  Mode mode_ = Mode::kIdle;
  std::optional<Location> location_;
};

// Drives the simulated device. Each change is kept for the rest of the process (a simulated
// relaunch keeps it, a fresh home forgets it) and reaches the managers on the main loop.
// REQUIRES: called on the main thread.
namespace testing {
// Sets the status; on a change every delegate hears of it and running updates follow it.
void setLocationAuthorizationStatus(LocationAuthorizationStatus status);
void setLocationServicesEnabled(bool enabled);
// Moves the device to a WGS-84 position; running updates deliver it (past their filters).
void moveDevice(Coordinate wgs84);
// Running updates fail with `code`, as when the device loses its fix.
void failLocationUpdates(LocationErrorCode code = LocationErrorCode::kLocationUnknown);
}  // namespace testing

}  // namespace kits
