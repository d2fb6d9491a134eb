// System sounds by id; 4095 vibrates the device. The stand-in plays nothing and records each id,
// for tests. Thread-safe.
#pragma once

#include <vector>

namespace kits {

inline constexpr unsigned kSystemSoundIDVibrate = 4095;

void playSystemSound(unsigned soundId);

namespace testing {
// Every id played since the last relaunch, oldest first.
std::vector<unsigned> playedSystemSounds();
}  // namespace testing

}  // namespace kits
