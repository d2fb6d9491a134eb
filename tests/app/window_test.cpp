// The client's window on a real X server (ctest runs this under Xvfb): a click made of SDL
// mouse events selects a tab and the window shows its page, a small change is shown and taken
// back, also a press and release taken in
// one pass on the client's own welcome screen; text input and an input method's composition
// reach the field being edited; the clipboard is the desktop's; the mouse wheel and drags turn a
// picker sheet's wheel, and the wheel pulls a short list.
// Skipped unless TVL_WINDOW_TESTS is set.
#include <atomic>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/client_entry.h"
#include "app/sdl_window.h"
#include "app/view_finder.h"
#include "platform/base/file_io.h"
#include "platform/base/run_loop.h"
#include "platform/kits/refresh/scroll_view_refresh.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/tab_bar.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/lists/picker_view.h"
#include "platform/ui/lists/table_view.h"
#include "platform/ui/views/view.h"
#include "tests/app/sample_app.h"
#include "tests/support/child_process.h"
#include "tests/support/test_environment.h"
#include "tvl_ios/ui/lists/TVLPickerView.h"

namespace {

// How long a wait for the window system gives up after: only a broken build gets there.
constexpr double kWindowGuard = 60;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("TVL_WINDOW_TESTS")) GTEST_SKIP() << "runs under Xvfb (TVL_WINDOW_TESTS)";
    std::string error;
    host = client::WindowHost::open(zoom(), &error);
    ASSERT_TRUE(host) << error;
    launch();
  }
  virtual double zoom() const { return 1; }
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
  // Wheel notches over a point of the screen, as SDL reports them (+1 away from the user).
  void wheel(ui::Point point, int notches) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = host->windowID();
    event.wheel.y = notches;
    event.wheel.preciseY = static_cast<float>(notches);
    host->windowPointFor(point.x, point.y, &event.wheel.mouseX, &event.wheel.mouseY);
    push(event);
  }
  // Presses the left button at `from`, moves to `to` in `steps` and releases it there.
  void drag(ui::Point from, ui::Point to, int steps = 6) {
    auto mouse = [&](Uint32 type, ui::Point at) {
      SDL_Event event{};
      event.type = type;
      int x = 0, y = 0;
      host->windowPointFor(at.x, at.y, &x, &y);
      if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = host->windowID();
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = x;
        event.motion.y = y;
      } else {
        event.button.windowID = host->windowID();
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
      }
      push(event);
    };
    mouse(SDL_MOUSEBUTTONDOWN, from);
    for (int i = 1; i <= steps; ++i) {
      double f = static_cast<double>(i) / steps;
      mouse(SDL_MOUSEMOTION, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    mouse(SDL_MOUSEBUTTONUP, to);
  }
  // Opens the sample's settings screen and clicks into its name field.
  void editTheNameField(std::shared_ptr<ui::TextField>* edited) {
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
    *edited = field;
  }
  void pressControlV() {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = host->windowID();
    key.key.keysym.sym = SDLK_v;
    key.key.keysym.mod = KMOD_LCTRL;
    push(key);
  }
  ui::Color windowColorAt(const ui::Image& image, double x, double y) {
    return image.bitmap().colorAt(static_cast<int>(x * image.scale()),
                                  static_cast<int>(y * image.scale()));
  }
  // Clicks the sample's second tab and sees its red page replace the white one; the window's
  // own pixels go to `picture` under the artifacts, for people to look at.
  void clickTheSecondTab(const std::string& picture) {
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
    std::vector<uint8_t> png = after->pngData();
    ASSERT_TRUE(base::writeFileAtomically(
        tvltest::artifactDir() + "/" + picture,
        std::string_view(reinterpret_cast<const char*>(png.data()), png.size())));
  }

  std::unique_ptr<client::WindowHost> host;
  std::shared_ptr<tvltest::SampleApp> app;
};

TEST_F(WindowTest, AClickOnATabShowsItsPage) {
  clickTheSecondTab("window_after_tab_click.png");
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
  std::shared_ptr<ui::TextField> field;
  ASSERT_NO_FATAL_FAILURE(editTheNameField(&field));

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

#ifdef TVL_CLIPBOARD_PEER
// Another program on the desktop copies `text` and holds the clipboard until it is destroyed.
std::unique_ptr<tvltest::ChildProcess> copyInAnotherProgram(const std::string& text) {
  auto peer = std::make_unique<tvltest::ChildProcess>();
  EXPECT_TRUE(peer->start({TVL_CLIPBOARD_PEER, "copy", text}));
  EXPECT_TRUE(peer->waitForOutput("copied", kWindowGuard)) << peer->output();
  return peer;
}

// What another program on the desktop pastes. The window runs meanwhile, since the client
// answers for the clipboard when it copied last.
std::string pasteInAnotherProgram(client::WindowHost& host) {
  tvltest::ChildProcess peer;
  EXPECT_TRUE(peer.start({TVL_CLIPBOARD_PEER, "paste"}));
  std::atomic<bool> ended{false};
  std::thread waiter([&] {
    peer.waitForExit(kWindowGuard);
    ended = true;
    base::dispatchMain([] {});
  });
  EXPECT_TRUE(host.runUntil([&] { return ended.load(); }, kWindowGuard));
  waiter.join();
  return peer.output();
}

// The general pasteboard's text is the desktop's, both ways: text another program copied
// pastes with Ctrl+V, what the client copies (as 复制 in a conversation does) another program
// pastes, and a later copy on the desktop wins over the client's. Bytes that are not UTF-8
// paste as replacement characters.
TEST_F(WindowTest, CtrlVPastesWhatAnotherProgramCopiedAndItPastesWhatTheClientCopied) {
  std::shared_ptr<ui::TextField> field;
  ASSERT_NO_FATAL_FAILURE(editTheNameField(&field));

  auto peer = copyInAnotherProgram("مرحبا 你好");
  pressControlV();
  ASSERT_TRUE(host->runUntil([&] { return field->text() == "مرحبا 你好"; }, kWindowGuard))
      << field->text();

  ui::Pasteboard::generalPasteboard()->setString("从客户端复制 שלום");
  EXPECT_EQ(pasteInAnotherProgram(*host), "从客户端复制 שלום");

  long count = ui::Pasteboard::generalPasteboard()->changeCount();
  peer = copyInAnotherProgram("later\xff!");
  EXPECT_GT(ui::Pasteboard::generalPasteboard()->changeCount(), count);
  pressControlV();
  ASSERT_TRUE(
      host->runUntil([&] { return field->text() == "مرحبا 你好later\uFFFD!"; }, kWindowGuard))
      << field->text();
}
#endif

// Three rows, fewer than the screen holds.
class ShortList : public ui::TableViewDataSource {
 public:
  long numberOfRowsInSection(const std::shared_ptr<ui::TableView>&, long) override { return 3; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(const std::shared_ptr<ui::TableView>&,
                                                           const ui::IndexPath&) override {
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "row");
  }
};

// A list whose rows fit takes the wheel still: turned up, it loads as a pull would.
TEST_F(WindowTest, TheWheelUpOverAShortListThatLoadsOnAPullRefreshesIt) {
  auto rows = std::make_shared<ShortList>();
  auto list = std::make_shared<ui::TableView>(ui::Rect(0, 64, 375, 553));
  list->setDataSource(rows);
  int refreshes = 0;
  kits::setRefreshHeader(*list,
                         kits::RefreshHeader::headerWithRefreshingBlock([&] { ++refreshes; }));
  app->window()->addSubview(list);
  list->reloadData();
  wheel({187, 300}, 1);
  ASSERT_TRUE(host->runUntil([&] { return refreshes == 1; }, kWindowGuard));
  EXPECT_TRUE(kits::refreshHeader(*list)->isRefreshing());
}

// What a form hears from its picker sheet.
class Form : public TVLPickerViewDelegate {
 public:
  void selectedItem(const std::shared_ptr<ui::PickerView>&,
                    const std::optional<std::string>& item) override {
    confirmed = item;
  }
  std::optional<std::string> confirmed;
};

// The application's picker sheet in the window: the mouse wheel turns its wheel row by row, a
// drag that starts on the blank strip under the wheel turns it too, and each time the wheel
// rests on a row, which "确认" hands over.
TEST_F(WindowTest, APickerSheetTurnedByTheMouseConfirmsTheRowInItsBand) {
  auto sheet = TVLPickerView::create();
  auto form = std::make_shared<Form>();
  sheet->setDelegate(form);
  std::vector<std::string> rows;
  for (int i = 0; i < 10; ++i) rows.push_back(std::to_string(i) + "号");
  sheet->setDataSource(rows);
  app->window()->addSubview(sheet);
  sheet->pickerView()->reloadAllComponents();
  sheet->show();
  ASSERT_TRUE(host->runUntil([&] { return !client::isAnimating(shown()); }, kWindowGuard));
  auto picker = sheet->pickerView();
  auto wheelView = picker->wheelForComponent(0);
  ui::Rect wheelRect = wheelView->convertRectToView(wheelView->bounds(), app->window().get());
  // A row at rest sits in the band across the wheel's middle, 60 points down.
  auto restsInBand = [&](long row) {
    auto view = picker->viewForRow(row, 0);
    return picker->selectedRowInComponent(0) == row && view &&
           view->convertRectToView(view->bounds(), picker.get()).minY() == 60;
  };

  for (int notch = 0; notch < 3; ++notch) wheel(wheelRect.center(), -1);
  ASSERT_TRUE(host->runUntil([&] { return sheet->selectedItem() == "3号"; }, kWindowGuard));
  EXPECT_TRUE(restsInBand(3));
  wheel(wheelRect.center(), 1);
  ASSERT_TRUE(host->runUntil([&] { return sheet->selectedItem() == "2号"; }, kWindowGuard));
  EXPECT_TRUE(restsInBand(2));

  // From the strip under the wheel, far up: the wheel stops on its last row.
  ui::Point strip{wheelRect.midX(), wheelRect.maxY() + 40};
  drag(strip, {strip.x, strip.y - 400});
  ASSERT_TRUE(host->runUntil([&] { return sheet->selectedItem() == "9号"; }, kWindowGuard));
  EXPECT_TRUE(restsInBand(9));

  auto confirm = sheet->confirmButton();
  click(confirm->convertRectToView(confirm->bounds(), app->window().get()).center());
  ASSERT_TRUE(host->runUntil([&] { return form->confirmed.has_value(); }, kWindowGuard));
  EXPECT_EQ(form->confirmed, "9号");
}

// A press and its release read off the display in one pass (as a tool's click sends them) are a
// tap, however short: the welcome screen's button lets the client in.
// Twice the screen's points is taller than the display the tests run on (768 pixels).
class ZoomedWindowTest : public WindowTest {
 protected:
  double zoom() const override { return 2; }
};

TEST_F(ZoomedWindowTest, AWindowTallerThanTheDisplayIsScaledDownOntoItAndTakesClicks) {
  SDL_Rect area{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &area), 0) << SDL_GetError();
  ASSERT_LT(area.h, 2 * ui::Screen::mainScreen().bounds().height());
  SDL_Window* window = SDL_GetWindowFromID(host->windowID());
  ASSERT_TRUE(window);
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_GE(x, area.x);
  EXPECT_GE(y, area.y);
  EXPECT_LE(x + width, area.x + area.w);
  EXPECT_LE(y + height, area.y + area.h);
  EXPECT_EQ(height, area.h);
  ui::Size points = ui::Screen::mainScreen().bounds().size;
  EXPECT_NEAR(width, height * points.width / points.height, 1);
  clickTheSecondTab("zoomed_window_after_tab_click.png");
}

// Where a window goes, display by display: a frame it must fit in with the window manager's
// borders, a window already small enough, and a display the window system could not tell.
TEST(WindowFrameTest, ScalesDownWhatDoesNotFitAndCentresIt) {
  struct Case {
    const char* what;
    client::WindowFrame area;
    client::WindowBorders borders;
    client::WindowFrame expected;
  };
  const Case cases[] = {
      {"too tall", {0, 0, 1280, 1024}, {}, {352, 0, 576, 1024}},
      {"too tall with a panel and a title bar",
       {0, 30, 1280, 994},
       {24, 1, 1, 1},
       {367, 54, 545, 969}},
      {"too wide", {0, 0, 600, 2000}, {}, {0, 466, 600, 1067}},
      {"fits", {0, 0, 2560, 1440}, {}, {905, 53, 750, 1334}},
      {"a second display to the right", {1920, 0, 1920, 1080}, {}, {2576, 0, 607, 1080}},
      {"no display known", {0, 0, 0, 0}, {}, {0, 0, 750, 1334}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client::WindowFrame frame = client::windowFrame(750, 1334, c.area, c.borders);
    EXPECT_EQ(frame.x, c.expected.x);
    EXPECT_EQ(frame.y, c.expected.y);
    EXPECT_EQ(frame.width, c.expected.width);
    EXPECT_EQ(frame.height, c.expected.height);
  }
}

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
