/*
 * Answers camera questions from the shared settings store; requestAccess is the only writer, and
 * it turns an undetermined status into the prompt's answer.
 */
#include "platform/kits/media/camera.h"

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"

namespace kits {

bool Camera::isAvailable() {
  return base::Settings::shared().flag("camera.available");
}

CameraAuthorizationStatus Camera::authorizationStatus() {
  std::string status = base::Settings::shared().string("camera.authorization");
  if (status == "authorized") return CameraAuthorizationStatus::kAuthorized;
  if (status == "denied") return CameraAuthorizationStatus::kDenied;
  if (status == "restricted") return CameraAuthorizationStatus::kRestricted;
  // Any other value, an unset one included, reads as not determined.
  return CameraAuthorizationStatus::kNotDetermined;
}

void Camera::requestAccess(std::function<void(bool granted)> completion) {
  auto& settings = base::Settings::shared();
  if (authorizationStatus() == CameraAuthorizationStatus::kNotDetermined) {
    // Anything but "deny" grants, so an unset answer allows access; the status written here means
    // later calls skip the prompt.
    bool allow = settings.string("camera.prompt_answer") != "deny";
    settings.set("camera.authorization", allow ? "authorized" : "denied");
  }
  bool granted = authorizationStatus() == CameraAuthorizationStatus::kAuthorized;
  // The status is written even when there is no completion to call.
  if (!completion) return;
  base::dispatchMain([completion = std::move(completion), granted] { completion(granted); });
}

}  // namespace kits
