// The gallery: entry names are checked, every entry and the launched screen become a PNG, and
// the index shows them all; a broken entry is reported without stopping the others; a walk
// leaves nothing of an entry behind. (ctest also runs the whole gallery through the client
// program and keeps its pictures.)
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/gallery.h"
#include "app/host.h"
#include "platform/base/clock.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/app/window.h"
#include "platform/ui/controllers/action_sheet.h"
#include "platform/ui/controllers/alert_box.h"
#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/views/view.h"
#include "tests/app/sample_app.h"
#include "tests/support/test_environment.h"

namespace {

TEST(GalleryTest, EveryAreaRegistersWellNamedEntriesOnce) {
  client::GalleryRegistry registry;
  client::registerGalleryEntries(registry);
  EXPECT_GE(registry.entries().size(), 7u);
  auto noop = [](client::GalleryStage&) {};
  EXPECT_FALSE(registry.add({registry.entries().front().name, "again", noop}));
  EXPECT_FALSE(registry.add({"launch", "taken by the first screen", noop}));
  EXPECT_FALSE(registry.add({"Big Name", "", noop}));
  EXPECT_FALSE(registry.add({"../up", "", noop}));
  EXPECT_FALSE(registry.add({"empty", "", nullptr}));
  EXPECT_TRUE(registry.add({"fine-name_2", "", noop}));
}

TEST(GalleryTest, WritesTheLaunchedScreenEachEntryAndAnIndex) {
  ui::View::setAnimationsEnabled(false);
  auto app = std::make_shared<tvltest::SampleApp>();
  ui::Application::sharedApplication().launch(app);
  client::GalleryRegistry registry;
  registry.add({"label", "a <b> label", [](client::GalleryStage& stage) {
                  auto label = std::make_shared<ui::Label>(ui::Rect(20, 100, 200, 40));
                  label->setText("画廊");
                  stage.showView(label);
                }});
  registry.add({"nothing", "a window of no size",
                [](client::GalleryStage& stage) { stage.window()->setFrame(ui::Rect()); }});
  client::HeadlessHost host;
  std::string dir = tvltest::home() + "/gallery";
  client::GalleryResult result = client::writeGallery(registry, dir, host, nullptr);
  ui::View::setAnimationsEnabled(true);

  EXPECT_EQ(result.written, (std::vector<std::string>{"launch.png", "label.png"}));
  EXPECT_EQ(result.failures, std::vector<std::string>{"nothing: nothing could be drawn"});
  auto label = ui::Image::imageWithContentsOfFile(dir + "/label.png");
  ASSERT_TRUE(label);
  // Drawn at the screen's scale (a PNG read back has scale 1).
  double scale = ui::Screen::mainScreen().scale();
  EXPECT_EQ(label->size(), (ui::Size{375 * scale, 667 * scale}));
  auto index = base::readFile(dir + "/index.html");
  ASSERT_TRUE(index);
  EXPECT_NE(index->find("<img src=\"launch.png\""), std::string::npos);
  EXPECT_NE(index->find("a &lt;b&gt; label"), std::string::npos);
  EXPECT_EQ(index->find("nothing.png"), std::string::npos);
  // The application's window is the key window again.
  EXPECT_EQ(ui::Application::sharedApplication().keyWindow(), app->window());
}

TEST(GalleryTest, AnEntrySkipsTheClockToWhatItsScreenPlannedForLater) {
  ui::View::setAnimationsEnabled(false);
  auto app = std::make_shared<tvltest::SampleApp>();
  ui::Application::sharedApplication().launch(app);
  client::GalleryRegistry registry;
  registry.add({"later",
                "a label that changes in an hour",
                [](client::GalleryStage& stage) {
                  auto label = std::make_shared<ui::Label>(ui::Rect(20, 100, 200, 40));
                  label->setText("早上");
                  stage.showView(label);
                  base::dispatchAfter(3600, [label] { label->setText("晚上"); });
                  stage.skipAhead(3600);
                },
                {"晚上"}});
  client::HeadlessHost host;
  double start = base::monotonicNow();
  client::GalleryResult result =
      client::writeGallery(registry, tvltest::home() + "/gallery", host, nullptr);
  ui::View::setAnimationsEnabled(true);

  EXPECT_EQ(result.failures, std::vector<std::string>{});
  EXPECT_EQ(result.written, (std::vector<std::string>{"launch.png", "later.png"}));
  // The real clock is back.
  EXPECT_LT(base::monotonicNow(), start + 3600);
}

// Walking the entries again (as the memory benchmark does) must not keep the screens of the last
// walk: each entry's screen goes before the next is built, with an action sheet left up on it.
TEST(GalleryTest, AWalkLetsEachEntrysScreenAndSheetGo) {
  ui::View::setAnimationsEnabled(false);
  std::weak_ptr<ui::ViewController> screen;
  std::weak_ptr<ui::ActionSheet> sheet;
  client::GalleryRegistry registry;
  registry.add({"sheet_left_up",
                "a screen with its sheet up",
                [&](client::GalleryStage& stage) {
                  auto shown = std::make_shared<ui::ViewController>();
                  stage.show(shown);
                  auto up = std::make_shared<ui::ActionSheet>(
                      std::nullopt, std::weak_ptr<ui::ActionSheetDelegate>(), "取消", std::nullopt,
                      std::vector<std::string>{"拍照"});
                  up->showInView(shown->view());
                  screen = shown;
                  sheet = up;
                },
                {"拍照"}});
  bool lastEntryKept = true;
  registry.add({"after", "the next entry", [&](client::GalleryStage&) {
                  lastEntryKept = !screen.expired() || !sheet.expired();
                }});
  client::HeadlessHost host;
  std::vector<std::string> failures = client::walkGallery(registry, host, nullptr);
  ui::View::setAnimationsEnabled(true);

  EXPECT_EQ(failures, std::vector<std::string>{});
  EXPECT_FALSE(lastEntryKept);
  EXPECT_TRUE(ui::AlertBoxView::visibleAlerts().empty());
}

}  // namespace
