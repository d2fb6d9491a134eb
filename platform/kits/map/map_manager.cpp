/*
 * Checks the app key's form and sets a flag that is shared by the whole process and read by
 * isEngineStarted. The callback given to processWide sets the flag back to false.
 */
#include "platform/kits/map/map_manager.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "platform/base/log_sink.h"
#include "platform/base/process_wide.h"

namespace kits {
namespace {

std::atomic<bool>& engineStarted() {
  static std::atomic<bool>& started =
      base::processWide(new std::atomic<bool>(false), [](auto& flag) { flag.store(false); });
  return started;
}

}  // namespace

bool MapManager::start(const std::string& appKey) {
  bool wellFormed = !appKey.empty() && std::all_of(appKey.begin(), appKey.end(), [](char c) {
    // The cast to unsigned char keeps std::isalnum defined for bytes above 127. An empty key such
    // as "" or a key such as "ab-c" is refused.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
  });
  if (!wellFormed) {
    base::logWarning("map kit: refusing a malformed app key");
    return false;
  }
  engineStarted().store(true);
  return true;
}

bool MapManager::isEngineStarted() {
  return engineStarted().load();
}

}  // namespace kits
