/*
 * Records every system sound id in one process-wide list behind a mutex, cleared by the reset
 * callback given to base::processWide.
 */
#include "platform/kits/media/system_sound.h"

#include <mutex>

#include "platform/base/process_wide.h"

namespace kits {
namespace {

struct Played {
  std::mutex mu;
  std::vector<unsigned> ids;
};

Played& played() {
  static Played& p = base::processWide(new Played, [](auto& made) {
    std::lock_guard lock(made.mu);
    made.ids.clear();
  });
  return p;
}

}  // namespace

void playSystemSound(unsigned soundId) {
  Played& p = played();
  std::lock_guard lock(p.mu);
  p.ids.push_back(soundId);
}

namespace testing {

std::vector<unsigned> playedSystemSounds() {
  Played& p = played();
  std::lock_guard lock(p.mu);
  // Returns a copy made under the lock, so callers read it without holding the mutex.
  return p.ids;
}

}  // namespace testing

}  // namespace kits
