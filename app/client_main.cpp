/*
 * Runs the client's process from command line to exit status. clientMain parses and applies the
 * options, then sets things up in a fixed order: a scratch home for the gallery, signal handling,
 * the main run loop, the built-in server and the host (a window or headless). It then launches the
 * application delegate and hands control to runMode, which runs the interactive loop, a script or
 * the gallery and returns the status. On the way out it terminates the application if the host has
 * not, drains the main loop, drops the host and stops the server; the scratch home is removed
 * last, as clientMain returns.
 */
#include "app/client_main.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/client_entry.h"
#include "app/client_options.h"
#include "app/gallery.h"
#include "app/host.h"
#include "app/script.h"
#include "app/sdl_window.h"
#include "devserver/dev_server.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/desktop_opener.h"
#include "platform/ui/views/view.h"

namespace client {
namespace {

// An empty value counts as unset, so "DISPLAY=" alone gives false.
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// Turns SIGINT and SIGTERM into the application's termination on the main loop. The signals
// are blocked in every thread (this runs before any other starts) and taken by one thread.
void terminateOnSignals() {
  // Static, so the lambda below can read the set without capturing it, and the set outlives this
  // call.
  static sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  // New threads inherit this mask, so it must come before any thread starts; a thread left
  // unblocked could receive the signal and take its default action instead of sigwait.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::thread([] {
    int received = 0;
    // Only one signal is taken: after dispatching, the thread ends and later signals stay blocked
    // and pending.
    sigwait(&signals, &received);
    base::dispatchMain([] { ui::Application::sharedApplication().terminate(); });
  }).detach();
}

std::unique_ptr<Host> makeHost(const ClientOptions& options) {
  if (options.headless) return std::make_unique<HeadlessHost>();
  // WindowHost::open may overwrite this text through the pointer with its own reason, so stderr
  // names whichever step failed.
  std::string error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
  if (hasDisplay()) {
    if (auto window = WindowHost::open(options.zoom, &error)) return window;
  }
  std::fprintf(stderr, "tvl_client: %s; running headless\n", error.c_str());
  return std::make_unique<HeadlessHost>();
}

// Scripts and the gallery bring their own server unless one was named.
std::unique_ptr<devserver::DevServer> startBuiltInServer(const ClientOptions& options) {
  // Interactive mode never starts one, and with --server the client uses that address instead.
  if (options.serverGiven || options.mode == ClientOptions::Mode::kInteractive) return nullptr;
  devserver::DevServer::Options serverOptions;
  serverOptions.fixturesDir = options.fixturesDir;
  // The web root and seed sit beside the fixtures: for fixtures /src/devserver/fixtures they are
  // /src/devserver/web and /src/devserver/im_seed.json, each used only if it is there.
  std::string web = std::filesystem::path(options.fixturesDir).parent_path() / "web";
  if (std::filesystem::is_directory(web)) serverOptions.webRoot = web;
  // The people of the fixtures, without the seed's conversations.
  std::string seed = std::filesystem::path(options.fixturesDir).parent_path() / "im_seed.json";
  if (std::filesystem::exists(seed)) serverOptions.messaging.profilesFile = seed;
  auto server = std::make_unique<devserver::DevServer>(serverOptions);
  // A server that cannot start gives null, and clientMain then exits with 1 for scripts and the
  // gallery.
  if (!server->start()) return nullptr;
  // This runs after applyClientSettings in clientMain, so what the server sets comes after the
  // command line's settings.
  server->applyToSettings();
  return server;
}

// A home of its own for the gallery, removed when it ends; its secrets stay in its files.
class ScratchHome {
 public:
  ScratchHome() {
    char pattern[] = "/tmp/tvl-gallery-XXXXXX";
    // mkdtemp fills in the XXXXXX in place; on failure path_ stays empty, the settings are left as
    // they were and the destructor removes nothing.
    if (!mkdtemp(pattern)) return;
    path_ = pattern;
    base::Settings::shared().set("home", path_);
    base::Settings::shared().set("keychain.store", "file");
  }
  ~ScratchHome() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same directory a second time.
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

 private:
  std::string path_;
};

// After a walk of the gallery: what the process holds in memory, for the benchmark to compare.
void printResidentSize(int walk) {
  long pages = 0;
  long resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  // The first two fields of statm are total and resident pages; if either cannot be read, nothing
  // is printed. With 25000 resident pages of 4096 bytes the line says 102.4 MB.
  bool read = statm && std::fscanf(statm, "%ld %ld", &pages, &resident) == 2;
  if (statm) std::fclose(statm);
  if (!read) return;
  std::printf("gallery: walk %d: resident %.1f MB\n", walk,
              static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6);
  std::fflush(stdout);
}

int runMode(const ClientOptions& options, Host& host, devserver::DevServer* server) {
  switch (options.mode) {
    case ClientOptions::Mode::kInteractive:
      host.runUntilTerminated();
      return 0;
    case ClientOptions::Mode::kScript: {
      ScriptContext context{host, server, options.outputDir};
      context.verbose = true;
      ScriptResult result = runScriptFile(options.scriptPath, context);
      if (!result.ok) {
        std::fprintf(stderr, "tvl_client: script failed: %s\n", result.message.c_str());
        return 1;
      }
      std::printf("script: done\n");
      return 0;
    }
    case ClientOptions::Mode::kGallery: {
      GalleryRegistry registry;
      registerGalleryEntries(registry);
      GalleryResult result = writeGallery(registry, options.galleryDir, host, server);
      // Walk 1 is writeGallery's own, the only one that writes pictures. With --walks 3, sizes are
      // printed after it and after walks 2 and 3, and the failures of the later walks are added to
      // its own.
      if (options.galleryWalks > 1) printResidentSize(1);
      for (int walk = 2; walk <= options.galleryWalks; ++walk) {
        std::vector<std::string> missing = walkGallery(registry, host, server);
        result.failures.insert(result.failures.end(), missing.begin(), missing.end());
        printResidentSize(walk);
      }
      for (const std::string& failure : result.failures)
        std::fprintf(stderr, "tvl_client: gallery: %s\n", failure.c_str());
      std::printf("gallery: %zu pictures and index.html in %s\n", result.written.size(),
                  options.galleryDir.c_str());
      // Any failed picture, missing text or failing later walk gives exit status 1.
      return result.failures.empty() ? 0 : 1;
    }
  }
  // Reached only if mode holds a value outside the three enumerators.
  return 0;
}

}  // namespace

int clientMain(int argc, char** argv) {
  // With argc 0 the usage text shows this fixed name.
  std::string program = argc > 0 ? argv[0] : "tvl_client";
  ParsedOptions parsed = parseClientOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "tvl_client: %s\n\n%s", parsed.error.c_str(),
                 clientUsage(program).c_str());
    return 2;
  }
  const ClientOptions& options = parsed.options;
  // Settings are applied before --help is answered, so the usage text shows current values that
  // include the command line's own settings.
  applyClientSettings(options);
  if (options.help) {
    std::printf("%s", clientUsage(program).c_str());
    return 0;
  }

  std::optional<ScratchHome> scratchHome;
  // Emplaced before anything else runs, so every later reader of the "home" setting sees the
  // scratch directory.
  if (options.mode == ClientOptions::Mode::kGallery && !options.homeGiven) scratchHome.emplace();
  terminateOnSignals();
  base::RunLoop::main().bindToCurrentThread();
  auto server = startBuiltInServer(options);
  // Scripts and the gallery need some server: with no --server and no built-in one there is
  // nothing to run against.
  if (options.mode != ClientOptions::Mode::kInteractive && !options.serverGiven && !server) {
    std::fprintf(stderr, "tvl_client: cannot start the built-in server with fixtures %s\n",
                 options.fixturesDir.c_str());
    return 1;
  }
  std::unique_ptr<Host> host = makeHost(options);
  // Headless, animations end at once, so scripts and pictures never catch one half way.
  if (!host->hasWindow()) ui::View::setAnimationsEnabled(false);

  ui::Application& application = ui::Application::sharedApplication();
  // Only the interactive client opens web links on the desktop; scripts and the gallery register
  // no handler.
  if (options.mode == ClientOptions::Mode::kInteractive) {
    for (const char* scheme : {"http", "https"})
      application.registerURLHandler(
          scheme, [](const std::string& url) { return ui::openURLOnDesktop(url); });
  }
  // The delegate is launched before runMode, so the gallery's launch picture finds the
  // application's key window.
  application.launch(makeClientDelegate());
  int status = runMode(options, *host, server.get());
  // Scripts and the gallery end without the host seeing termination, so the application is
  // terminated here; runPending then runs what that termination queued before the host and server
  // go.
  if (!host->isTerminated()) application.terminate();
  base::RunLoop::main().runPending();
  host.reset();
  if (server) server->stop();
  return status;
}

}  // namespace client
