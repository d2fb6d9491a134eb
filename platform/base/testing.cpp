/*
 * Lets tests restart the application within one process. Each simulated relaunch clears the main
 * run loop and then runs every registered hook, and useHome() points Settings at a new home
 * directory before relaunching.
 */
#include "platform/base/testing.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"

namespace base::testing {
namespace {

std::mutex gHooksMu;
std::vector<std::function<void()>>& hooks() {
  static auto* h = new std::vector<std::function<void()>>;
  return *h;
}

}  // namespace

void registerRelaunchHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> lock(gHooksMu);
  hooks().push_back(std::move(hook));
}

void simulateRelaunch() {
  RunLoop::main().clearForTesting();
  std::vector<std::function<void()>> copy;
  {
    std::lock_guard<std::mutex> lock(gHooksMu);
    // The hooks run from a copy, outside the lock, so a hook can register another one without
    // deadlocking; a hook added that way first runs at the next relaunch.
    copy = hooks();
  }
  for (auto& hook : copy) hook();
}

void useHome(const std::string& home) {
  std::error_code ec;
  std::filesystem::create_directories(home, ec);
  // set("home") reads that home's settings file; reload() then drops every other override and
  // keeps home.
  Settings::shared().set("home", home);
  Settings::shared().reload();
  simulateRelaunch();
}

std::string useFreshHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tvl-home-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  std::string home = made ? made : pattern;
  useHome(home);
  return home;
}

}  // namespace base::testing
