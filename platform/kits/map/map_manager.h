// The map kit's engine: the application starts it once at launch with its app key (the setting
// "map.app_key") and keeps the manager for the life of the process. The stand-in draws without
// any service, so starting only checks the key's form. Thread-safe.
#pragma once

#include <string>

namespace kits {

class MapManager {
 public:
  // True when `appKey` is non-empty and letters and digits only; otherwise false (and logged),
  // as the kit refuses a malformed key.
  bool start(const std::string& appKey);

  // True once any manager has started, until a simulated relaunch.
  static bool isEngineStarted();
};

}  // namespace kits
