// The device's camera: whether there is one and whether the application may use it. The
// simulated device keeps this in settings: "camera.available" (a flag), "camera.authorization"
// ("not_determined", "restricted", "denied", "authorized") and "camera.prompt_answer" ("allow" or
// "deny": what the user answers when asked). Thread-safe.
#pragma once

#include <functional>

namespace kits {

enum class CameraAuthorizationStatus { kNotDetermined, kRestricted, kDenied, kAuthorized };

class Camera {
 public:
  static bool isAvailable();
  static CameraAuthorizationStatus authorizationStatus();
  // Asks the user when the status is still undetermined (the answer becomes the status);
  // `completion` gets whether access is granted, on a later turn of the main loop.
  static void requestAccess(std::function<void(bool granted)> completion);
};

}  // namespace kits
