// Frame times against the goal of half a 60 Hz refresh (8 ms): a whole frame of each tab's
// root, the invitation detail and a conversation, at 375 x 667 @2 and 414 x 736 @3 (median and
// 95th percentile of the drawings, into a window's kept frame), the next frame after a small
// change (a label's text, a cell's highlight) at @3, and a 1,000-row invitation list flung
// from top to bottom in a window's frame steps (each step's layout and drawing). Screens are
// built by their gallery entries, against the local server stand-in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "app/host.h"
#include "app/view_finder.h"
#include "devserver/dev_server.h"
#include "platform/base/file_io.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value.h"
#include "platform/driving/base/relaunch.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/frame_painter.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/lists/table_view_delegate.h"
#include "platform/ui/views/view.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"
#include "tvl_ios/invitation/shared/TVLInvitationListCellNib.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/shell/AppDelegate.h"

namespace {

// Judged against each run's 95th percentile in report().
constexpr double kGoalMs = 8;
// The iteration count of each whole-frame and small-change benchmark; every iteration is one
// frame.
constexpr int kFrames = 120;
// The fling list reports this many rows however many records the fixture holds.
constexpr int kRows = 1000;
// A fling's pace: points the list moves from one frame to the next.
constexpr double kFlingStep = 60;
// Only a broken build waits this long for the server stand-in's answers.
constexpr double kGuard = 30;

struct ScreenSize {
  const char* name;
  int width;
  int height;
  int scale;
};
// Every size gets the whole-frame and fling benchmarks, but only the @3 size gets the small-change
// ones.
constexpr ScreenSize kSizes[] = {{"375x667@2", 375, 667, 2}, {"414x736@3", 414, 736, 3}};

// What the frames of one run took, in milliseconds.
void report(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) {
    // Nearest rank over the sorted times. With 120 frames, q 0.5 gives index ceil(60) - 1 = 59 and
    // q 0.95 gives index 113, the 114th smallest.
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(ms.size()))) - 1;
    return ms[std::min(i, ms.size() - 1)];
  };
  state.counters["p50_ms"] = at(0.5);
  state.counters["p95_ms"] = at(0.95);
  // The label is chosen from p95 alone, so a slow median with a fast tail still reads as within
  // the goal.
  state.SetLabel(at(0.95) < kGoalMs ? "within the 8 ms goal" : "OVER the 8 ms goal");
}

// Wall time on the steady clock, so time spent anywhere during `work` counts, not just this
// thread's CPU.
double millisecondsOf(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// A launched client on a fresh home, the screen of `size`, the server stand-in's answers.
class Client {
 public:
  // The screen settings are written before launch so the launched app sees this size. If the
  // server does not start, nothing launches, started_ stays false and stage_ stays empty.
  explicit Client(const ScreenSize& size) {
    // Binds the main run loop to this thread before anything that posts work to it.
    base::RunLoop::main().bindToCurrentThread();
    base::setConsoleLogging(false);
    ui::View::setAnimationsEnabled(false);
    base::driving::simulateRelaunch();
    base::driving::useFreshHome();
    base::Settings& settings = base::Settings::shared();
    settings.set("screen.width", std::to_string(size.width));
    settings.set("screen.height", std::to_string(size.height));
    settings.set("screen.scale", std::to_string(size.scale));
    settings.set("location.authorization", "when_in_use");
    settings.set("keychain.store", "file");
    devserver::DevServer::Options options;
    options.fixturesDir = std::string(TVL_SOURCE_DIR) + "/devserver/fixtures";
    options.webRoot = std::string(TVL_SOURCE_DIR) + "/devserver/web";
    options.keepAlive = true;
    server_.emplace(options);
    started_ = server_->start();
    if (!started_) return;
    server_->applyToSettings();
    delegate_ = std::make_shared<AppDelegate>();
    ui::Application::sharedApplication().launch(delegate_);
    // Made only after launch, on host_ and the started server.
    stage_.emplace(host_, &*server_);
  }
  // Tears down in reverse: the stage goes before the application terminates, queued run-loop work
  // is drained, then the server stops last.
  ~Client() {
    stage_.reset();
    ui::Application::sharedApplication().terminate();
    base::RunLoop::main().runPending();
    if (server_) server_->stop();
  }

  bool started() const { return started_; }
  client::Host& host() { return host_; }
  devserver::DevServer& server() { return *server_; }
  // Dereferences stage_, which holds a value only when started() is true.
  client::GalleryStage& stage() { return *stage_; }

  // Until the screen's requests are answered and its pictures loaded.
  bool settle(client::GalleryStage& stage) { return stage.settle(kGuard); }

 private:
  client::HeadlessHost host_;
  std::optional<devserver::DevServer> server_;
  bool started_ = false;
  std::shared_ptr<AppDelegate> delegate_;
  std::optional<client::GalleryStage> stage_;
};

// Times `change` (when given) and the frame that shows it, each iteration. Without a change
// every frame is drawn whole.
void measureFrames(benchmark::State& state, ui::View& root,
                   const std::function<void(bool odd)>& change = nullptr) {
  // The first paint, outside the timed loop, gives the painter its kept frame, so timed iterations
  // measure either a full repaint or only what `change` touched.
  ui::FramePainter painter;
  painter.paint(root);
  std::vector<double> ms;
  bool odd = false;
  for (auto _ : state) {
    // Flips every iteration, so `change` alternates between two states and every frame really
    // differs from the last.
    odd = !odd;
    double took = millisecondsOf([&] {
      if (change) {
        change(odd);
      } else {
        // Discards the kept frame so the paint below redraws everything.
        painter.invalidate();
      }
      benchmark::DoNotOptimize(painter.paint(root));
    });
    // Manual time is given in seconds, while `ms` keeps milliseconds for report().
    state.SetIterationTime(took / 1000);
    ms.push_back(took);
  }
  report(state, std::move(ms));
}

// The first view of type T in `root`'s tree (depth first) that `accept` takes.
template <class T>
std::shared_ptr<T> firstOf(const std::shared_ptr<ui::View>& root,
                           const std::function<bool(T&)>& accept) {
  // Preorder: the view itself is tested before any of its subviews.
  if (auto view = std::dynamic_pointer_cast<T>(root); view && accept(*view)) return view;
  for (const auto& sub : root->subviews()) {
    if (auto found = firstOf<T>(sub, accept)) return found;
  }
  return nullptr;
}

// A screen built by its gallery entry, settled; null (and the state skipped) when it cannot be.
std::shared_ptr<ui::View> galleryScreen(benchmark::State& state, Client& client,
                                        const std::string& entryName,
                                        std::optional<client::GalleryStage>& stage) {
  if (!client.started()) {
    state.SkipWithError("the server stand-in did not start");
    return nullptr;
  }
  client::GalleryRegistry registry;
  client::registerGalleryEntries(registry);
  auto& entries = registry.entries();
  auto entry = std::find_if(entries.begin(), entries.end(),
                            [&](const client::GalleryEntry& e) { return e.name == entryName; });
  if (entry == entries.end()) {
    state.SkipWithError("no such gallery entry");
    return nullptr;
  }
  // A second stage for this entry, on the client's host and server, separate from the client's own
  // stage_.
  stage.emplace(client.host(), &client.server());
  entry->build(*stage);
  if (!client.settle(*stage)) {
    state.SkipWithError("the screen's requests were not answered");
    return nullptr;
  }
  return stage->window();
}

void BM_GalleryScreenFrame(benchmark::State& state, ScreenSize size, std::string entryName) {
  Client client(size);
  std::optional<client::GalleryStage> stage;
  // `stage` is declared here so it outlives measureFrames; on a null root the state has already
  // been marked skipped.
  if (auto root = galleryScreen(state, client, entryName, stage)) measureFrames(state, *root);
}

void BM_SmallChange(benchmark::State& state, ScreenSize size, std::string what) {
  Client client(size);
  std::optional<client::GalleryStage> stage;
  auto root = galleryScreen(state, client, "tab_invitations", stage);
  if (!root) return;
  if (what == "label_text") {
    auto label = firstOf<ui::Label>(root, [](ui::Label& l) { return !l.text().empty(); });
    if (!label) return state.SkipWithError("no label with text");
    std::string text = label->text();
    // Alternates the text, for example "Tea" on even frames and "Tea1" on odd ones, so each frame
    // redraws a changed label.
    measureFrames(state, *root, [&](bool odd) { label->setText(odd ? text + "1" : text); });
  } else {
    // Takes the first cell of any kind found depth first.
    auto cell = firstOf<ui::TableViewCell>(root, [](ui::TableViewCell&) { return true; });
    if (!cell) return state.SkipWithError("no table cell");
    measureFrames(state, *root, [&](bool odd) { cell->setHighlighted(odd); });
  }
}

// Invitation rows from the server stand-in's list, over and over.
class ManyInvitations : public ui::TableViewDataSource {
 public:
  explicit ManyInvitations(base::Value records) : records_(std::move(records)) {}

  // Always kRows, whatever the number of records.
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) override { return kRows; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(
      const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath) override {
    auto cell = std::dynamic_pointer_cast<TVLInvitationListCell>(
        tableView->dequeueReusableCellWithIdentifier("row"));
    if (!cell) {
      cell = TVLInvitationListCellFromNib();
      cell->setReuseIdentifier("row");
    }
    size_t count = records_.size();
    // Rows cycle through the records; with 7 records, row 999 shows record 999 % 7 = 5. With no
    // records, cells are returned unconfigured.
    if (count > 0) cell->configWithData(records_[static_cast<size_t>(indexPath.row) % count]);
    return cell;
  }

 private:
  base::Value records_;
};

void BM_FlingInvitationList(benchmark::State& state, ScreenSize size) {
  Client client(size);
  if (!client.started()) return state.SkipWithError("the server stand-in did not start");
  // The fixture is read straight from disk and reformed here rather than fetched through the
  // client.
  std::optional<std::string> text =
      base::readFile(client.server().fixturesDir() + "/Invite/InvitationList.json");
  std::optional<base::Value> answer = text ? base::parseJson(*text) : std::nullopt;
  if (!answer) return state.SkipWithError("no invitation list fixture");
  auto rows = std::make_shared<ManyInvitations>(
      TVLInvitationListReformer::reformList(TVLInvitationListKind::kHome, *answer));
  ui::Rect screen = ui::Screen::mainScreen().bounds();
  // On a 667-point-tall screen this gives a table 667 - 64 - 49 = 554 points high, starting 64
  // points down.
  auto table =
      std::make_shared<ui::TableView>(ui::Rect(0, 64, screen.width(), screen.height() - 64 - 49));
  table->setRowHeight(TVLInvitationListCell::kRowHeight);
  table->setDataSource(rows);
  client.stage().showView(table);
  client.settle(client.stage());
  ui::View& root = *client.stage().window();
  root.layoutIfNeeded();
  // The largest offset that keeps the list full: all rows' height minus the visible height.
  double bottom = kRows * TVLInvitationListCell::kRowHeight - table->bounds().height();
  ui::FramePainter painter;

  std::vector<double> ms;
  for (auto _ : state) {
    // Cleared each iteration, so the counters report the last fling only; registration runs a
    // single iteration.
    ms.clear();
    double took = 0;
    // Moves 60 points per frame. The last frame can stop short of `bottom` by less than one step.
    for (double y = 0; y <= bottom; y += kFlingStep) {
      double frame = millisecondsOf([&] {
        table->setContentOffset({0, y});
        benchmark::DoNotOptimize(painter.paint(root));
      });
      took += frame;
      ms.push_back(frame);
    }
    // One iteration's time is the sum of every frame in the fling.
    state.SetIterationTime(took / 1000);
  }
  state.counters["frames"] = static_cast<double>(ms.size());
  report(state, std::move(ms));
}

void registerAll() {
  // Gallery entry names; each is looked up in the registry when its benchmark runs.
  const char* screens[] = {"tab_invitations", "tab_chat", "tab_discover",
                           "tab_friends",     "tab_me",   "invitation_detail_sign_up",
                           "chat_person"};
  for (const ScreenSize& size : kSizes) {
    for (const char* entry : screens) {
      benchmark::RegisterBenchmark(
          (std::string("BM_ScreenFrame/") + entry + "/" + size.name).c_str(), BM_GalleryScreenFrame,
          size, std::string(entry))
          ->Iterations(kFrames)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
    for (const char* what : {"label_text", "cell_highlight"}) {
      if (size.scale != 3) continue;
      benchmark::RegisterBenchmark(
          (std::string("BM_SmallChange/") + what + "/" + size.name).c_str(), BM_SmallChange, size,
          std::string(what))
          ->Iterations(kFrames)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
    // A single iteration, since one fling already covers many frames.
    benchmark::RegisterBenchmark((std::string("BM_FlingInvitationList/") + size.name).c_str(),
                                 BM_FlingInvitationList, size)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
