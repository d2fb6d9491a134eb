// The client's window on a real X server (ctest runs this under Xvfb): a click made of SDL
// mouse events selects a tab and the window shows its page, a small change is shown and taken
// back, also a press and release taken in
// one pass on the client's own welcome screen; text input and an input method's composition
// reach the field being edited. Skipped unless TVL_WINDOW_TESTS is set.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/client_entry.h"
#include "app/sdl_window.h"
#include "app/view_finder.h"
#include "platform/base/file_io.h"
#include "platform/ui/app/application.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/views/view.h"
#include "tests/app/sample_app.h"
#include "tests/support/test_environment.h"

namespace {

// How long a wait for the window system gives up after: only a broken build gets there.
constexpr double kWindowGuard = 60;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("TVL_WINDOW_TESTS")) GTEST_SKIP() << "runs under Xvfb (TVL_WINDOW_TESTS)";
    std::string error;
    host = client::WindowHost::open(1, &error);
    ASSERT_TRUE(host) << error;
    launch();
  }
  virtual void launch() {
    app = std::make_shared<tvltest::SampleApp>();
    ui::Application::sharedApplication().launch(app);
  }
  // The key window, where the window's clicks land.
  static std::shared_ptr<ui::View> shown() {
    return ui::Application::sharedApplication().keyWindow();
  }

  // Pushes an event the way the display's input arrives.
  void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void click(ui::Point point) {
    int x = 0, y = 0;
    host->windowPointFor(point.x, point.y, &x, &y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.windowID = host->windowID();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      event.button.x = x;
      event.button.y = y;
      push(event);
    }
  }
  ui::Color windowColorAt(const ui::Image& image, double x, double y) {
    return image.bitmap().colorAt(static_cast<int>(x * image.scale()),
                                  static_cast<int>(y * image.scale()));
  }

  std::unique_ptr<client::WindowHost> host;
  std::shared_ptr<tvltest::SampleApp> app;
};

TEST_F(WindowTest, AClickOnATabShowsItsPage) {
  auto before = host->capture();
  ASSERT_TRUE(before);
  EXPECT_EQ(windowColorAt(*before, 187, 400), ui::Color::whiteColor());

  auto tabBar = app->tabs->tabBar();
  auto button = tabBar->buttonAtIndex(1);
  ui::Rect frame = button->convertRectToView(button->bounds(), app->window().get());
  click(frame.center());
  ASSERT_TRUE(host->runUntil([&] { return app->tabs->selectedIndex() == 1; }, kWindowGuard));

  auto after = host->capture();
  ASSERT_TRUE(after);
  EXPECT_EQ(windowColorAt(*after, 187, 400), ui::Color::redColor());
  // The window's own pixels, for people to look at.
  std::vector<uint8_t> png = after->pngData();
  ASSERT_TRUE(base::writeFileAtomically(
      tvltest::artifactDir() + "/window_after_tab_click.png",
      std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
}

// A change to one small view reaches the window, and so does taking it back; the rest of the
// window keeps its pixels.
TEST_F(WindowTest, ASmallChangeIsShownAndTakenBack) {
  ASSERT_TRUE(host->capture());
  auto badge = std::make_shared<ui::View>(ui::Rect{20, 300, 30, 30});
  badge->setBackgroundColor(ui::Color::redColor());
  app->window()->addSubview(badge);
  auto shownBadge = host->capture();
  ASSERT_TRUE(shownBadge);
  EXPECT_EQ(windowColorAt(*shownBadge, 35, 315), ui::Color::redColor());
  EXPECT_EQ(windowColorAt(*shownBadge, 187, 400), ui::Color::whiteColor());

  badge->setHidden(true);
  auto hidden = host->capture();
  ASSERT_TRUE(hidden);
  EXPECT_EQ(windowColorAt(*hidden, 35, 315), ui::Color::whiteColor());
}

TEST_F(WindowTest, TypedTextAndCompositionsReachTheEditedField) {
  auto settings = client::findViewShowing(app->window(), "设置");
  ASSERT_TRUE(settings);
  click(settings->visibleRect.center());
  ASSERT_TRUE(host->runUntil([&] { return app->nameField != nullptr; }, kWindowGuard));
  auto field = app->nameField;
  ASSERT_TRUE(
      host->runUntil([&] { return app->home->viewControllers().size() == 2; }, kWindowGuard));
  ui::Rect frame = field->convertRectToView(field->bounds(), app->window().get());
  click(frame.center());
  ASSERT_TRUE(host->runUntil([&] { return field->isFirstResponder(); }, kWindowGuard));

  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = host->windowID();
  SDL_strlcpy(text.text.text, "ab", sizeof text.text.text);
  push(text);
  SDL_Event editing{};
  editing.type = SDL_TEXTEDITING;
  editing.edit.windowID = host->windowID();
  SDL_strlcpy(editing.edit.text, "ni", sizeof editing.edit.text);
  push(editing);
  ASSERT_TRUE(host->runUntil([&] { return field->markedTextRange().has_value(); }, kWindowGuard));
  EXPECT_EQ(field->text(), "abni");

  SDL_strlcpy(text.text.text, "你", sizeof text.text.text);
  push(text);
  ASSERT_TRUE(host->runUntil([&] { return field->text() == "ab你"; }, kWindowGuard))
      << field->text();
  EXPECT_FALSE(field->markedTextRange().has_value());
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = host->windowID();
  key.key.keysym.sym = SDLK_BACKSPACE;
  push(key);
  ASSERT_TRUE(host->runUntil([&] { return field->text() == "ab"; }, kWindowGuard)) << field->text();
}

// A press and its release read off the display in one pass (as a tool's click sends them) are a
// tap, however short: the welcome screen's button lets the client in.
class ClientWindowTest : public WindowTest {
 protected:
  void launch() override {
    ui::Application::sharedApplication().launch(client::makeClientDelegate());
  }
};

TEST_F(ClientWindowTest, APressAndReleaseInOnePassEnterTheClient) {
  std::optional<client::FoundView> enter;
  ASSERT_TRUE(host->runUntil(
      [&] { return (enter = client::findViewShowing(shown(), "进入 DAVORI")).has_value(); },
      kWindowGuard));
  ASSERT_TRUE(host->runUntil([&] { return !client::isAnimating(shown()); }, kWindowGuard));
  click(enter->visibleRect.center());
  EXPECT_TRUE(host->runUntil([&] { return client::findViewShowing(shown(), "自己").has_value(); },
                             kWindowGuard))
      << "the welcome screen stayed";
}

}  // namespace
