// The gallery: every screen and shared component the client can show, each built on a stage in
// a given state, written as one PNG apiece with an index.html to look at them side by side.
// Entries are registered by area (gallery_entries.cpp lists the areas); each screen that is
// added to the client adds its entries there. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace devserver {
class DevServer;
}
namespace ui {
class View;
class ViewController;
class Window;
}  // namespace ui

namespace client {

class GalleryClock;
class Host;

// What an entry builds on: a fresh key window of the screen's size.
class GalleryStage {
 public:
  // `clock` (may be null) is the installed clock skipAhead() moves.
  GalleryStage(Host& host, devserver::DevServer* server, GalleryClock* clock = nullptr);

  const std::shared_ptr<ui::Window>& window() const { return window_; }
  // Shows `controller` as the window's root.
  void show(std::shared_ptr<ui::ViewController> controller);
  // Shows `view` on a plain white screen (the view keeps its frame).
  void showView(const std::shared_ptr<ui::View>& view);
  // Pumps the main loop until `done` holds; false after `timeoutSeconds` of real time.
  bool waitUntil(const std::function<bool()>& done, double timeoutSeconds = 5);
  // Pumps the main loop until what the screen set off has come in: no request or picture load
  // in flight, no animation running. False when `guardSeconds` of real time pass first (logged).
  bool settle(double guardSeconds = 30);
  // Lets the main loop run for `seconds` of real time (a step a script may ask for; the gallery
  // waits for events with settle() and waitUntil()).
  void pause(double seconds);
  // Moves the clock `seconds` ahead, so what the screen planned for then (a video's end) is
  // due now. Without a clock it does nothing and the plan comes in real time.
  void skipAhead(double seconds);
  // Holds what the stage's views hold weakly (data sources, delegates) until the picture is taken.
  void keepAlive(std::shared_ptr<void> object) { kept_.push_back(std::move(object)); }
  // The built-in devserver the client talks to; null with another server.
  devserver::DevServer* server() const { return server_; }

 private:
  Host& host_;
  devserver::DevServer* server_;
  GalleryClock* clock_;
  std::shared_ptr<ui::Window> window_;
  std::vector<std::shared_ptr<void>> kept_;
};

struct GalleryEntry {
  // The PNG's name: lower-case letters, digits, "_" and "-".
  std::string name;
  // One line for people: what the picture shows.
  std::string caption;
  std::function<void(GalleryStage&)> build;
  // Texts the picture shows once its data have come in: the gallery waits for them (with a
  // guard) and reports the picture when one is missing.
  std::vector<std::string> shows = {};
};

class GalleryRegistry {
 public:
  // False (and logged) for a malformed or taken name.
  bool add(GalleryEntry entry);
  const std::vector<GalleryEntry>& entries() const { return entries_; }

 private:
  std::vector<GalleryEntry> entries_;
};

// Registers every area's entries (gallery_entries.cpp).
void registerGalleryEntries(GalleryRegistry& registry);

struct GalleryResult {
  // File names written, "launch.png" first.
  std::vector<std::string> written;
  // "name: why" for each picture that could not be written.
  std::vector<std::string> failures;
};

// Builds each entry on a stage of its own, settles it, checks its texts and hands it to `take`
// (if any), then lets its screen go before the next. Runs on a GalleryClock installed meanwhile
// (the real clock is back afterwards, so what was planned during the walk comes later by the
// time skipped). "name: why" for each entry whose texts did not show.
std::vector<std::string> walkGallery(
    const GalleryRegistry& registry, Host& host, devserver::DevServer* server,
    const std::function<void(const GalleryEntry&, GalleryStage&)>& take = nullptr);

// Writes <dir>/launch.png (the launched application's key window), one PNG per entry (a walk
// of the entries), and <dir>/index.html. The application's key window is key again afterwards.
GalleryResult writeGallery(const GalleryRegistry& registry, const std::string& dir, Host& host,
                           devserver::DevServer* server);

}  // namespace client
