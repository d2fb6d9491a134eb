// A cold headless start: from the application object's launch with the application delegate to
// the five tabs laid out, the invitations screen loaded and on screen, and the launch's requests
// (city list, version check) answered by the local server stand-in. Each run starts from an
// empty home with an ordinary launch kind; the relaunch between runs is not timed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "devserver/dev_server.h"
#include "platform/base/keychain.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/driving/base/relaunch.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "tvl_ios/network/services/AIFCityListManager.h"
#include "tvl_ios/network/services/AIFLocationManager.h"
#include "tvl_ios/shell/AppDelegate.h"
#include "tvl_ios/shell/TVLRootViewController.h"

namespace {

void prepareHome(const devserver::DevServer& server) {
  base::driving::useFreshHome();
  server.applyToSettings();
  base::Settings::shared().set("location.authorization", "when_in_use");
  // An ordinary launch: this version ran here before.
  base::Keychain::shared().set("TVL.com", "appVersion",
                               base::Settings::shared().string("bundle.short_version"));
  base::UserDefaults::standard().setBool(true, "kApplacationOpenSateNormalOpen");
}

void BM_ColdStart(benchmark::State& state) {
  base::RunLoop::main().bindToCurrentThread();
  base::setConsoleLogging(false);
  devserver::DevServer::Options options;
  options.fixturesDir = "devserver/fixtures";
  options.keepAlive = true;
  devserver::DevServer server(options);
  if (!server.start()) return state.SkipWithError("the server stand-in did not start");

  long incomplete = 0;
  for (auto _ : state) {
    state.PauseTiming();
    prepareHome(server);
    state.ResumeTiming();

    auto delegate = std::make_shared<AppDelegate>();
    ui::Application::sharedApplication().launch(delegate);
    std::shared_ptr<TVLRootViewController> root = TVLRootViewController::sharedRootViewController();
    std::shared_ptr<ui::TabBarController> tabs = root->tabbarViewController();
    delegate->window()->layoutIfNeeded();
    auto cityList = AIFLocationManager::sharedInstance()->cityListManager();
    bool done = base::RunLoop::main().runUntil(
        [&] {
          return !cityList->isLoading() && !delegate->versionUpdateManager()->isLoading() &&
                 tabs->viewControllers().size() == 5 &&
                 tabs->selectedViewController()->isAppeared();
        },
        5);
    if (!done) ++incomplete;

    state.PauseTiming();
    base::driving::simulateRelaunch();
    state.ResumeTiming();
  }
  if (incomplete > 0) state.SkipWithError("a start did not complete");
}
BENCHMARK(BM_ColdStart)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
