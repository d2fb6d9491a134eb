/*
 * Simulates the device's location service on top of shared settings. Each manager registers itself
 * in a weakly held list. A device change is read from settings into one DeviceState snapshot and
 * posted to every live manager on the main loop, where deliver() turns it into delegate callbacks
 * according to the manager's mode. Authorisation answers are device-wide status changes broadcast
 * the same way. One-shot requests fall back to idle after one position or failure; continuous
 * updates run until stopped.
 */
#include "platform/kits/location/location_manager.h"

#include <cstdio>
#include <mutex>

#include "platform/base/clock.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/kits/status_setting.h"

namespace kits {

void broadcastDeviceChange(bool statusChanged, bool moved,
                           std::optional<LocationErrorCode> failure);

namespace {

constexpr const char* kEnabledKey = "location.services_enabled";
constexpr const char* kStatusKey = "location.authorization";
constexpr const char* kPromptKey = "location.prompt_answer";
constexpr const char* kPositionKey = "location.position";

constexpr StatusName<LocationAuthorizationStatus> kStatusNames[] = {
    {LocationAuthorizationStatus::kNotDetermined, "not_determined"},
    {LocationAuthorizationStatus::kRestricted, "restricted"},
    {LocationAuthorizationStatus::kDenied, "denied"},
    {LocationAuthorizationStatus::kAuthorizedAlways, "always"},
    {LocationAuthorizationStatus::kAuthorizedWhenInUse, "when_in_use"},
};

bool isAuthorized(LocationAuthorizationStatus s) {
  return s == LocationAuthorizationStatus::kAuthorizedAlways ||
         s == LocationAuthorizationStatus::kAuthorizedWhenInUse;
}

// The device's position, "latitude,longitude" in WGS-84; nullopt when it has none.
std::optional<Coordinate> devicePosition() {
  std::string text = base::Settings::shared().string(kPositionKey);
  if (text.empty()) return std::nullopt;
  Coordinate c;
  char extra = 0;
  // The trailing %c catches anything after the second number: "31.2,121.5" scans 2 items and
  // passes, "31.2,121.5x" scans 3 and is rejected, as is text giving fewer than 2. Spaces around
  // the comma are allowed.
  if (std::sscanf(text.c_str(), "%lf , %lf %c", &c.latitude, &c.longitude, &extra) != 2 ||
      !isValidCoordinate(c)) {
    base::logWarning("location: ignoring malformed position \"" + text + "\"");
    return std::nullopt;
  }
  return c;
}

// Every manager alive, so a change of the device reaches each.
std::mutex gManagersMu;
std::vector<std::weak_ptr<LocationManager>>& managers() {
  // Never deleted, so the list stays usable even from calls made while statics are destroyed.
  static auto* list = new std::vector<std::weak_ptr<LocationManager>>;
  return *list;
}

std::vector<std::shared_ptr<LocationManager>> liveManagers() {
  std::lock_guard<std::mutex> lock(gManagersMu);
  std::vector<std::shared_ptr<LocationManager>> live;
  auto& list = managers();
  // Expired entries are pruned only here; the strong pointers returned keep each manager alive
  // while a broadcast posts to it.
  std::erase_if(list, [](const auto& weak) { return weak.expired(); });
  for (auto& weak : list) {
    if (auto m = weak.lock()) live.push_back(std::move(m));
  }
  return live;
}

// Keeps the new status and tells every manager; nothing when it is the same.
void changeAuthorizationStatus(LocationAuthorizationStatus status) {
  if (status == LocationManager::authorizationStatus()) return;
  writeStatusSetting(kStatusKey, kStatusNames, status);
  broadcastDeviceChange(true, false, std::nullopt);
}

}  // namespace

Error makeLocationError(LocationErrorCode code) {
  // Indexed by the code's value, so the order must follow LocationErrorCode: unknown, denied, no
  // result, cancelled.
  static constexpr const char* kMessages[] = {
      "The location is unknown.", "Location services are off or refused.",
      "No place was found for the location.", "The geocoding was cancelled."};
  return {kLocationErrorDomain, static_cast<int>(code), kMessages[static_cast<int>(code)]};
}

std::shared_ptr<LocationManager> LocationManager::create() {
  std::shared_ptr<LocationManager> manager(new LocationManager);
  std::lock_guard<std::mutex> lock(gManagersMu);
  managers().push_back(manager);
  return manager;
}

bool LocationManager::locationServicesEnabled() {
  return base::Settings::shared().flag(kEnabledKey);
}

LocationAuthorizationStatus LocationManager::authorizationStatus() {
  return readStatusSetting(kStatusKey, kStatusNames, LocationAuthorizationStatus::kNotDetermined,
                           "location");
}

void LocationManager::setDelegate(std::weak_ptr<LocationManagerDelegate> delegate) {
  delegate_ = std::move(delegate);
  // A new delegate learns the current status, as on the phone.
  base::dispatchMain([weak = weak_from_this(), told = delegate_, status = authorizationStatus()] {
    auto self = weak.lock();
    auto d = told.lock();
    if (self && d && d == self->delegate()) d->didChangeAuthorizationStatus(*self, status);
  });
}

void LocationManager::requestWhenInUseAuthorization() {
  requestAuthorization(LocationAuthorizationStatus::kAuthorizedWhenInUse);
}

void LocationManager::requestAlwaysAuthorization() {
  requestAuthorization(LocationAuthorizationStatus::kAuthorizedAlways);
}

void LocationManager::requestAuthorization(LocationAuthorizationStatus wanted) {
  if (!locationServicesEnabled() ||
      authorizationStatus() != LocationAuthorizationStatus::kNotDetermined) {
    return;
  }
  // The user answers the prompt on a later turn; the answer belongs to the device, so it comes
  // even when this manager is gone.
  base::dispatchMain([wanted] {
    // Rechecked on the turn, since another request or a test may have settled the status
    // meanwhile; any answer other than "deny" grants the kind wanted.
    if (authorizationStatus() != LocationAuthorizationStatus::kNotDetermined) return;
    bool allow = base::Settings::shared().string(kPromptKey) != "deny";
    changeAuthorizationStatus(allow ? wanted : LocationAuthorizationStatus::kDenied);
  });
}

LocationManager::DeviceState LocationManager::DeviceState::current() {
  return {locationServicesEnabled(), authorizationStatus(), devicePosition()};
}

void LocationManager::startUpdatingLocation() {
  mode_ = Mode::kContinuous;
  // The snapshot is taken at the call, and the manager is held weakly, so one released before the
  // turn delivers nothing.
  base::dispatchMain([weak = weak_from_this(), device = DeviceState::current()] {
    if (auto self = weak.lock()) self->deliver(device, false);
  });
}

void LocationManager::stopUpdatingLocation() {
  // Tasks already posted still run but find the mode idle, so deliver() drops them.
  mode_ = Mode::kIdle;
}

void LocationManager::requestLocation() {
  mode_ = Mode::kOneShot;
  base::dispatchMain([weak = weak_from_this(), device = DeviceState::current()] {
    if (auto self = weak.lock()) self->deliver(device, false);
  });
}

void LocationManager::deliver(const DeviceState& device, bool moved) {
  if (mode_ == Mode::kIdle) return;
  // Refusal is checked before the undetermined case, so services off fail with kDenied even while
  // undetermined; undetermined with services on waits for the status broadcast.
  if (!device.servicesEnabled || (device.status != LocationAuthorizationStatus::kNotDetermined &&
                                  !isAuthorized(device.status))) {
    fail(LocationErrorCode::kDenied);
    return;
  }
  if (device.status == LocationAuthorizationStatus::kNotDetermined) return;  // awaits the answer
  if (!device.position) {
    // Continuous updates without a position keep waiting for a move.
    if (mode_ == Mode::kOneShot) fail(LocationErrorCode::kLocationUnknown);
    return;
  }
  Location fix(*device.position, 5.0, base::now());
  // Applies only to moves during continuous updates after a first fix, measured from the last
  // delivered position. With a filter of 100, a 60 m move is dropped and a 150 m one delivered;
  // kDistanceFilterNone (-1) disables it, and a NaN distance is dropped.
  if (moved && mode_ == Mode::kContinuous && location_ && distanceFilter_ > 0 &&
      !(fix.distanceFromLocation(*location_) >= distanceFilter_)) {
    return;
  }
  std::optional<Location> previous = location_;
  location_ = fix;
  // Set idle before the delegate runs, so a delegate calling requestLocation from its callback
  // keeps its new one-shot.
  if (mode_ == Mode::kOneShot) mode_ = Mode::kIdle;
  if (auto d = delegate()) {
    // Only a false answer from the list form brings the single-position form, with the previously
    // delivered position as the old one.
    if (!d->didUpdateLocations(*this, {fix})) d->didUpdateToLocation(*this, fix, previous);
  }
}

void LocationManager::fail(LocationErrorCode code) {
  if (mode_ == Mode::kOneShot) mode_ = Mode::kIdle;
  if (auto d = delegate()) d->didFailWithError(*this, makeLocationError(code));
}

void broadcastDeviceChange(bool statusChanged, bool moved,
                           std::optional<LocationErrorCode> failure) {
  LocationManager::DeviceState device = LocationManager::DeviceState::current();
  for (auto& manager : liveManagers()) {
    // Only updates running now hear of a move or a failure; every delegate hears of a status.
    bool updating = manager->isUpdating();
    if (!updating && !statusChanged) continue;
    base::dispatchMain([weak = std::weak_ptr<LocationManager>(manager), statusChanged, moved,
                        failure, device, updating] {
      auto self = weak.lock();
      if (!self) return;
      // A failure replaces any status or position in this broadcast and reaches only managers
      // still updating on the turn.
      if (failure) {
        if (self->isUpdating()) self->fail(*failure);
        return;
      }
      if (statusChanged) {
        if (auto d = self->delegate()) d->didChangeAuthorizationStatus(*self, device.status);
      }
      // deliver() rechecks the mode, so updates stopped after the broadcast deliver nothing.
      if (updating) self->deliver(device, moved);
    });
  }
}

namespace testing {

void setLocationAuthorizationStatus(LocationAuthorizationStatus status) {
  changeAuthorizationStatus(status);
}

void setLocationServicesEnabled(bool enabled) {
  if (enabled == LocationManager::locationServicesEnabled()) return;
  base::Settings::shared().set(kEnabledKey, enabled ? "1" : "0");
  broadcastDeviceChange(false, false, std::nullopt);
}

void moveDevice(Coordinate wgs84) {
  char text[64];
  // Eight decimals, about a millimetre of latitude, in the form devicePosition() parses.
  std::snprintf(text, sizeof text, "%.8f,%.8f", wgs84.latitude, wgs84.longitude);
  base::Settings::shared().set(kPositionKey, text);
  broadcastDeviceChange(false, true, std::nullopt);
}

void failLocationUpdates(LocationErrorCode code) {
  // The position and status settings are left as they are.
  broadcastDeviceChange(false, false, code);
}

}  // namespace testing
}  // namespace kits
