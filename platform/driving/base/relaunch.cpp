/*
 * Puts the process back in the state of a fresh launch. simulateRelaunch clears the main loop's
 * queue and runs the process-wide resets. useHome, useFreshHome and simulateReinstall first change
 * the home setting or the home's contents and then call it, so objects read their files again from
 * the new state.
 */
#include "platform/driving/base/relaunch.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/base/keychain.h"
#include "platform/base/process_wide.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"

namespace base::driving {

void simulateRelaunch() {
  RunLoop::main().clearForTesting();
  resetProcessWideObjects();
}

void useHome(const std::string& home) {
  std::error_code ec;
  // Errors go into ec and are not checked, so an existing directory does not throw.
  std::filesystem::create_directories(home, ec);
  Settings::shared().set("home", home);
  Settings::shared().reload();
  simulateRelaunch();
}

std::string useFreshHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tvl-home-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX in place and returns null on failure, in which case the
  // pattern string itself becomes the home.
  char* made = mkdtemp(pattern.data());
  std::string home = made ? made : pattern;
  useHome(home);
  return home;
}

void simulateReinstall() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path home = Settings::shared().string("home");
  // Both sides are made weakly canonical, so the keychain test compares resolved paths.
  fs::path keychain = fs::weakly_canonical(Keychain::directory(), ec);
  std::vector<fs::path> doomed;
  for (const auto& entry : fs::directory_iterator(home, ec)) {
    fs::path p = fs::weakly_canonical(entry.path(), ec);
    if (entry.path().filename() == "settings.json") continue;
    // Keeps the keychain directory, or the directory holding it when it sits deeper.
    auto rel = keychain.lexically_relative(p);
    // With keychain home/a/keys, entry home/a gives "keys" and is kept, while home/b gives
    // "../a/keys" and is removed. An entry equal to the keychain gives ".", which is also kept.
    if (!rel.empty() && *rel.begin() != "..") continue;
    doomed.push_back(entry.path());
  }
  // Removal waits until iteration is over, so deleting entries does not disturb the directory
  // iterator.
  for (const auto& p : doomed) fs::remove_all(p, ec);
  simulateRelaunch();
}

}  // namespace base::driving
