/*
 * Draws each registered gallery entry on a stage of its own, checks that its expected texts show,
 * and saves pictures. walkGallery installs one GalleryClock for the whole walk, builds each entry
 * on a new GalleryStage with its own white key window, waits through the shared Host for the
 * screen to rest and the texts to appear, calls an optional take callback, then dismisses the
 * window's alerts and empties the window before the next entry. writeGallery first pictures the
 * application's launch window, then walks with a callback that renders each stage into a
 * PictureWriter. The writer's completions collect written files and failures, and after finish()
 * the written pictures are listed in index.html.
 */
#include "app/gallery.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery_clock.h"
#include "app/host.h"
#include "app/picture_writer.h"
#include "app/screen_rest.h"
#include "app/view_finder.h"
#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/kits/image_loader/image_loader.h"
#include "platform/net/http_client.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/alert_box.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/renderer.h"

namespace client {
namespace {

// How long the application's first screen may take to settle before it is drawn.
constexpr double kLaunchSettleSeconds = 2;
// How long an entry's data may take to show; only a broken entry or server gets there.
constexpr double kTextGuardSeconds = 30;

// The name becomes "<name>.png" and appears in the index page, so only lowercase letters, digits,
// '_' and '-' pass: "checkout-2" is accepted, "Checkout" and "a b" are not.
bool isGoodName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

// Escapes the four characters that matter in element text and in the double-quoted attributes
// indexPage writes.
std::string escapeHTML(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string indexPage(const std::vector<std::pair<std::string, std::string>>& pictures) {
  std::string html =
      "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Client gallery</title>\n"
      "<style>body{font-family:sans-serif;background:#eee}figure{display:inline-block;"
      "vertical-align:top;margin:8px;background:#fff;padding:8px}img{width:375px;"
      "border:1px solid #ccc}figcaption{width:375px;font-size:13px}</style></head><body>\n";
  // One figure per written picture, in the order the writer reported them.
  for (const auto& [file, caption] : pictures) {
    html += "<figure><img src=\"" + escapeHTML(file) + "\" alt=\"" + escapeHTML(file) +
            "\"><figcaption><b>" + escapeHTML(file) + "</b> " + escapeHTML(caption) +
            "</figcaption></figure>\n";
  }
  return html + "</body></html>\n";
}

}  // namespace

GalleryStage::GalleryStage(Host& host, devserver::DevServer* server, GalleryClock* clock)
    : host_(host), server_(server), clock_(clock), window_(std::make_shared<ui::Window>()) {
  window_->setBackgroundColor(ui::Color::whiteColor());
  window_->makeKeyAndVisible();
}

void GalleryStage::show(std::shared_ptr<ui::ViewController> controller) {
  window_->setRootViewController(std::move(controller));
  // Work queued by the new root, such as its layout, runs before the caller goes on.
  base::RunLoop::main().runPending();
}

void GalleryStage::showView(const std::shared_ptr<ui::View>& view) {
  auto screen = std::make_shared<ui::ViewController>();
  screen->view()->setBackgroundColor(ui::Color::whiteColor());
  screen->view()->addSubview(view);
  show(screen);
}

bool GalleryStage::waitUntil(const std::function<bool()>& done, double timeoutSeconds) {
  return host_.runUntil(done, timeoutSeconds);
}

namespace {

// The texts of `expected` not on the stage's screen once they have had the guard's time.
std::vector<std::string> missingTexts(GalleryStage& stage,
                                      const std::vector<std::string>& expected) {
  std::vector<std::string> missing;
  auto collect = [&] {
    // Each poll starts from an empty list, so after a timeout the list holds only the texts still
    // missing at the last look.
    missing.clear();
    for (const std::string& text : expected) {
      if (!findViewShowing(stage.window(), text)) missing.push_back(text);
    }
    return missing.empty();
  };
  // The result is not needed: an empty list means every text showed.
  stage.waitUntil(collect, kTextGuardSeconds);
  return missing;
}

std::string shownTexts(const std::shared_ptr<ui::Window>& window) {
  std::string list;
  for (const std::string& text : visibleTexts(window)) {
    if (!list.empty()) list += ", ";
    list += "\"" + text + "\"";
  }
  return list;
}

}  // namespace

// A screen that never comes to rest is still pictured; the warning names the open requests,
// picture loads and whether it animates, and false tells the caller.
bool GalleryStage::settle(double guardSeconds) {
  bool settled = host_.runUntil([&] { return isAtRest(window_); }, guardSeconds);
  if (!settled) {
    base::logWarning(base::format(
        "gallery: the screen did not settle (%zu requests, %zu picture "
        "loads, %s); drawn as it is",
        net::HttpClient::shared().activeCount(), kits::ImageLoader::shared().runningLoadCount(),
        isAnimating(window_) ? "animating" : "still"));
  }
  return settled;
}

void GalleryStage::pause(double seconds) {
  // The condition is never true, so the main loop runs for the whole time.
  host_.runUntil([] { return false; }, seconds);
}

void GalleryStage::skipAhead(double seconds) {
  // Without a clock nothing is skipped.
  if (clock_) clock_->skip(seconds);
}

bool GalleryRegistry::add(GalleryEntry entry) {
  // "launch" is taken by writeGallery's own picture of the application's first screen.
  bool taken = entry.name == "launch";
  for (const GalleryEntry& e : entries_) taken = taken || e.name == entry.name;
  // Bad names, repeated names and entries without a build function are refused with a warning
  // rather than added.
  if (!isGoodName(entry.name) || taken || !entry.build) {
    base::logWarning("gallery: refusing the entry \"" + entry.name + "\"");
    return false;
  }
  entries_.push_back(std::move(entry));
  return true;
}

std::vector<std::string> walkGallery(
    const GalleryRegistry& registry, Host& host, devserver::DevServer* server,
    const std::function<void(const GalleryEntry&, GalleryStage&)>& take) {
  // One clock for every entry of this walk; each walk installs a fresh one, and the real clock is
  // back once the walk ends.
  auto clock = std::make_shared<GalleryClock>();
  base::testing::installClock(clock);
  std::vector<std::string> failures;
  for (const GalleryEntry& entry : registry.entries()) {
    // A new stage, and so a new window, for each entry.
    GalleryStage stage(host, server, clock.get());
    entry.build(stage);
    // An unsettled entry is still checked and pictured.
    if (!stage.settle()) base::logWarning("gallery: " + entry.name + " drawn unsettled");
    std::vector<std::string> missing = missingTexts(stage, entry.shows);
    if (!missing.empty()) {
      // Only the first missing text is named; the list of shown texts helps to see what came up
      // instead.
      failures.push_back(entry.name + ": \"" + missing.front() +
                         "\" is not on screen; shown: " + shownTexts(stage.window()));
    }
    if (take) take(entry, stage);
    // The stage's screen leaves before the next one is built, with any alert or sheet still
    // up on it (a shown alert keeps itself alive until it is dismissed).
    for (const auto& box : ui::AlertBoxView::visibleAlerts()) {
      if (box->window() == stage.window()) ui::AlertBoxView::alertHidden(box.get());
    }
    // Emptying and hiding the window lets the entry's screens go before the next entry's stage is
    // built.
    stage.window()->setRootViewController(nullptr);
    stage.window()->setHidden(true);
  }
  base::testing::restoreRealClock();
  return failures;
}

GalleryResult writeGallery(const GalleryRegistry& registry, const std::string& dir, Host& host,
                           devserver::DevServer* server) {
  GalleryResult result;
  std::vector<std::pair<std::string, std::string>> pictures;
  std::error_code ec;
  // A directory that cannot be made is not reported here; it surfaces as failed picture writes.
  std::filesystem::create_directories(dir, ec);

  // Pictures are encoded and written while the next entry is built.
  PictureWriter writer;
  auto write = [&](ui::View& root, const std::string& name, const std::string& caption) {
    // Pending main-loop work runs before the view is rendered, so the picture holds the latest
    // state.
    base::RunLoop::main().runPending();
    std::string file = name + ".png";
    writer.write(
        ui::Renderer::renderView(root), dir + "/" + file,
        [&result, &pictures, name, file, caption](const std::optional<std::string>& error) {
          if (error) {
            result.failures.push_back(name + ": " + *error);
          } else {
            result.written.push_back(file);
            pictures.emplace_back(file, caption);
          }
        });
  };

  // Taken before any stage exists, since each stage's window makes itself key.
  std::shared_ptr<ui::Window> appWindow = ui::Application::sharedApplication().keyWindow();
  if (appWindow) {
    // Only waits for animations to end, for up to 2 seconds, and pictures the window either way.
    host.runUntil([&] { return !isAnimating(appWindow); }, kLaunchSettleSeconds);
    write(*appWindow, "launch", "the client's first screen after launch");
  } else {
    result.failures.push_back("launch: the application shows no window");
  }

  std::vector<std::string> missing =
      walkGallery(registry, host, server, [&](const GalleryEntry& entry, GalleryStage& stage) {
        write(*stage.window(), entry.name, entry.caption);
      });
  // Completions fill result and pictures; finish() comes before walk failures are added and the
  // index is built.
  writer.finish();
  result.failures.insert(result.failures.end(), missing.begin(), missing.end());
  // The application's window is key again once the stages are gone.
  if (appWindow) appWindow->makeKeyWindow();

  std::string error;
  // Written atomically with mode 0644; pictures that failed to write have no figure in the page.
  if (!base::writeFileAtomically(dir + "/index.html", indexPage(pictures), 0644, &error))
    result.failures.push_back("index.html: " + error);
  return result;
}

}  // namespace client
