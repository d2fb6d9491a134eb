#include "app/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <SDL2/SDL.h>

#include "app/desktop_clipboard.h"
#include "app/display_watcher.h"
#include "app/view_finder.h"
#include "platform/base/log_sink.h"
#include "platform/base/run_loop.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/pasteboard.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/bitmap.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/touch_dispatcher.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/text_input.h"
#include "platform/ui/views/responder.h"
#include "platform/ui/views/view.h"

namespace client {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr Seconds kFrame{1.0 / 60};
// Without a descriptor to wait on, or while an input method may answer later than its key,
// events are looked for at least this often.
constexpr Seconds kPollPeriod{1.0 / 60};
constexpr Seconds kInputMethodPeriod{0.1};

Clock::duration toDuration(Seconds s) {
  return std::chrono::duration_cast<Clock::duration>(s);
}

ui::TextInput* editedInput() {
  auto responder = ui::Responder::currentFirstResponder();
  return dynamic_cast<ui::TextInput*>(responder.get());
}

// The innermost scroll view under `p` with room to move along the wheel's axis; else the
// innermost one a finger could still pull there, since a list whose rows fit may load on a pull.
std::shared_ptr<ui::ScrollView> scrollViewAt(const std::shared_ptr<ui::View>& root, ui::Point p,
                                             bool vertical) {
  std::shared_ptr<ui::ScrollView> pullable;
  for (auto view = root->hitTest(p, nullptr); view; view = view->superview()) {
    auto scrollView = std::dynamic_pointer_cast<ui::ScrollView>(view);
    if (!scrollView || !scrollView->isScrollEnabled()) continue;
    ui::EdgeInsets inset = scrollView->contentInset();
    double room = vertical ? scrollView->contentSize().height + inset.top + inset.bottom -
                                 scrollView->bounds().height()
                           : scrollView->contentSize().width + inset.left + inset.right -
                                 scrollView->bounds().width();
    if (room > 0) return scrollView;
    bool bounces =
        vertical ? scrollView->alwaysBounceVertical() : scrollView->alwaysBounceHorizontal();
    if (!pullable && bounces && scrollView->bounces()) pullable = scrollView;
  }
  return pullable;
}

// Where windows may go on the first display: its bounds less panels and docks.
WindowFrame displayArea() {
  SDL_Rect area{};
  if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) {
    SDL_GetDisplayBounds(0, &area);
  }
  return {area.x, area.y, area.w, area.h};
}

}  // namespace

WindowFrame windowFrame(double width, double height, const WindowFrame& area,
                        const WindowBorders& borders) {
  int roomWidth = area.width - borders.left - borders.right;
  int roomHeight = area.height - borders.top - borders.bottom;
  double scale = 1;
  if (roomWidth > 0 && roomHeight > 0) {
    scale = std::min({1.0, roomWidth / width, roomHeight / height});
  }
  WindowFrame frame;
  // Rounded, not cut: the side that meets the area's edge lands on it exactly.
  frame.width = std::max(1, static_cast<int>(std::lround(width * scale)));
  frame.height = std::max(1, static_cast<int>(std::lround(height * scale)));
  frame.x = area.x + borders.left + std::max(0, (roomWidth - frame.width) / 2);
  frame.y = area.y + borders.top + std::max(0, (roomHeight - frame.height) / 2);
  return frame;
}

void WindowHost::fitToDisplay(double width, double height, const WindowFrame& area) {
  // A window manager's frame is known only once the window is up.
  WindowBorders borders;
  if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom,
                               &borders.right) != 0) {
    return;
  }
  WindowFrame frame = windowFrame(width, height, area, borders);
  SDL_SetWindowSize(window_, frame.width, frame.height);
  SDL_SetWindowPosition(window_, frame.x, frame.y);
}

std::unique_ptr<WindowHost> WindowHost::open(double zoom, std::string* error) {
  // A desktop window like any other: it does not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<WindowHost> host(new WindowHost);
  ui::Size points = ui::Screen::mainScreen().bounds().size;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  WindowFrame area = displayArea();
  WindowFrame frame = windowFrame(points.width * zoom, points.height * zoom, area, {});
  host->window_ = SDL_CreateWindow("DAVORI", frame.x, frame.y, frame.width, frame.height,
                                   SDL_WINDOW_ALLOW_HIGHDPI);
  if (host->window_) host->fitToDisplay(points.width * zoom, points.height * zoom, area);
  if (host->window_) host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
  if (host->window_ && !host->renderer_)
    host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!host->renderer_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // Text input follows the first responder (updateTextInput), not SDL's default of always on.
  SDL_StopTextInput();
  host->watcher_ = std::make_unique<DisplayWatcher>(host->window_);
  // In a window the general pasteboard's text is the desktop's clipboard, as on a phone it is
  // the system's.
  ui::Pasteboard::generalPasteboard()->setSystemClipboard(std::make_shared<DesktopClipboard>());
  host->drawFrame();
  return host;
}

WindowHost::~WindowHost() {
  ui::Pasteboard::generalPasteboard()->setSystemClipboard(nullptr);
  watcher_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // The client is SDL's only user: everything goes, its session-bus connection too.
  SDL_Quit();
}

uint32_t WindowHost::windowID() const {
  return SDL_GetWindowID(window_);
}

double WindowHost::pointX(int wx) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? wx * ui::Screen::mainScreen().bounds().width() / w : 0;
}

double WindowHost::pointY(int wy) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? wy * ui::Screen::mainScreen().bounds().height() / h : 0;
}

void WindowHost::windowPointFor(double x, double y, int* wx, int* wy) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  ui::Size points = ui::Screen::mainScreen().bounds().size;
  *wx = static_cast<int>(x * w / points.width);
  *wy = static_cast<int>(y * h / points.height);
}

bool WindowHost::runUntil(const std::function<bool()>& done, double timeoutSeconds) {
  TimePoint deadline = Clock::now() + toDuration(Seconds(std::clamp(timeoutSeconds, 0.0, 1e8)));
  base::RunLoop& loop = base::RunLoop::main();
  while (true) {
    handleEvents();
    if (needsFrame() && Clock::now() >= nextFrame_) {
      drawFrame();
      showWorkOfFrame();
      // Presenting may have read events off the connection; take them now.
      handleEvents();
    }
    // Asked once: what `done` reads may change on other threads meanwhile.
    if (done()) return true;
    if (isTerminated()) return false;
    TimePoint now = Clock::now();
    if (now >= deadline) return false;
    bool frameWanted = needsFrame();
    TimePoint wakeAt = frameWanted ? std::min(deadline, nextFrame_) : deadline;
    if (!watcher_->isWatching()) wakeAt = std::min(wakeAt, now + toDuration(kPollPeriod));
    if (textInputOn_) wakeAt = std::min(wakeAt, now + toDuration(kInputMethodPeriod));
    double slice = std::max(0.0, Seconds(wakeAt - now).count());
    // At rest the loop sleeps until input, or until work runs that may change what is shown.
    loop.runUntilEvent(
        [&] {
          return watcher_->eventsReady() || isTerminated() || done() ||
                 (!frameWanted && needsFrame());
        },
        slice);
  }
}

void WindowHost::showWorkOfFrame() {
  base::RunLoop& loop = base::RunLoop::main();
  uint64_t before = loop.workCount();
  loop.runPending();
  // What the frame set off (layout posting a task, say) gets one more frame to show; a frame
  // that sets off work each time would otherwise keep the window drawing for ever.
  bool setOff = loop.workCount() != before;
  if (setOff && !followUp_) damaged_ = true;
  followUp_ = setOff && !followUp_;
  drawnAtWork_ = loop.workCount();
}

bool WindowHost::needsFrame() const {
  return damaged_ || animating_ || base::RunLoop::main().workCount() != drawnAtWork_;
}

bool WindowHost::handleEvents() {
  bool input = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    handle(event);
    input = true;
  }
  watcher_->rearm();
  updateTextInput();
  if (input) inputArrived();
  return input;
}

void WindowHost::inputArrived() {
  damaged_ = true;
  nextFrame_ = Clock::now();
}

void WindowHost::handle(const SDL_Event& event) {
  auto root = screenRoot();
  ui::TouchDispatcher& touches = ui::TouchDispatcher::shared();
  switch (event.type) {
    case SDL_QUIT:
      ui::Application::sharedApplication().terminate();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button != SDL_BUTTON_LEFT || !root) break;
      if (touch_) touches.touchCancelled(touch_);
      root->layoutIfNeeded();
      touch_ = touches.touchBegan(root, {pointX(event.button.x), pointY(event.button.y)});
      break;
    case SDL_MOUSEMOTION:
      if (touch_) touches.touchMoved(touch_, {pointX(event.motion.x), pointY(event.motion.y)});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT || !touch_) break;
      touches.touchEnded(touch_, {pointX(event.button.x), pointY(event.button.y)});
      touch_.reset();
      break;
    case SDL_MOUSEWHEEL:
      scroll(event.wheel.preciseX, event.wheel.preciseY, event.wheel.mouseX, event.wheel.mouseY);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && touch_) {
        touches.touchCancelled(touch_);
        touch_.reset();
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        // The window system lost what was shown: show it again.
        painter_.invalidate();
        damaged_ = true;
        nextFrame_ = Clock::now();
      }
      break;
    case SDL_KEYDOWN:
      handleKey(event);
      break;
    case SDL_TEXTINPUT:
      if (auto* input = editedInput()) input->insertText(event.text.text);
      break;
    case SDL_TEXTEDITING:
      // An input method's composition so far; an empty one was given up.
      if (auto* input = editedInput()) input->setMarkedText(event.edit.text);
      break;
    default:
      break;
  }
}

void WindowHost::handleKey(const SDL_Event& event) {
  ui::TextInput* input = editedInput();
  SDL_Keycode key = event.key.keysym.sym;
  if (key == SDLK_ESCAPE) {
    // The phone's way of putting the keyboard away.
    if (auto responder = ui::Responder::currentFirstResponder()) responder->resignFirstResponder();
    return;
  }
  if (!input) return;
  bool control = (event.key.keysym.mod & KMOD_CTRL) != 0;
  ui::Range selection = input->selectedRange();
  switch (key) {
    case SDLK_BACKSPACE:
      input->deleteBackward();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      input->insertText("\n");
      break;
    case SDLK_LEFT:
      if (selection.location > 0) input->setSelectedRange({selection.location - 1, 0});
      break;
    case SDLK_RIGHT:
      input->setSelectedRange({selection.end() + (selection.length ? 0 : 1), 0});
      break;
    case SDLK_v:
      if (control) input->paste();
      break;
    default:
      break;
  }
}

void WindowHost::scroll(double dx, double dy, int wx, int wy) {
  auto root = screenRoot();
  if (!root) return;
  bool vertical = dy != 0;
  auto scrollView = scrollViewAt(root, {pointX(wx), pointY(wy)}, vertical);
  if (!scrollView) return;
  // SDL counts a notch away from the user as +1 in y, which brings the content's top into view.
  scrollView->scrollByWheel(vertical ? ui::Point{0, -dy} : ui::Point{dx, 0});
}

void WindowHost::updateTextInput() {
  ui::TextInput* input = editedInput();
  bool wanted = input != nullptr;
  if (wanted && !textInputOn_) {
    // Where the input method puts its candidates: under the edited view.
    if (auto view = std::dynamic_pointer_cast<ui::View>(ui::Responder::currentFirstResponder())) {
      if (auto root = screenRoot()) {
        ui::Rect r = view->convertRectToView(view->bounds(), root.get());
        int x = 0, y = 0, right = 0, bottom = 0;
        windowPointFor(r.minX(), r.minY(), &x, &y);
        windowPointFor(r.maxX(), r.maxY(), &right, &bottom);
        SDL_Rect rect{x, y, right - x, bottom - y};
        SDL_SetTextInputRect(&rect);
      }
    }
    SDL_StartTextInput();
  } else if (!wanted && textInputOn_) {
    SDL_StopTextInput();
  }
  textInputOn_ = wanted;
}

void WindowHost::drawFrame(bool present) {
  TimePoint now = Clock::now();
  damaged_ = false;
  auto root = screenRoot();
  std::vector<ui::Rect> drawn = root ? painter_.paint(*root) : std::vector<ui::Rect>();
  const ui::Bitmap& bitmap = painter_.bitmap();
  if (root && !bitmap.isEmpty()) {
    bool whole = false;
    if (!texture_ || textureWidth_ != bitmap.width() || textureHeight_ != bitmap.height()) {
      if (texture_) SDL_DestroyTexture(texture_);
      // Cairo's ARGB32 is SDL's ARGB8888: 32-bit words in native order.
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   bitmap.width(), bitmap.height());
      textureWidth_ = bitmap.width();
      textureHeight_ = bitmap.height();
      whole = true;
    }
    // Most idle frames show what the last one did: then the window keeps its pixels.
    if (present && drawn.empty() && !whole) {
      scheduleNextFrame(now, root);
      return;
    }
    if (texture_ && whole) {
      SDL_UpdateTexture(texture_, nullptr, bitmap.data(), bitmap.stride());
    } else if (texture_) {
      for (const ui::Rect& r : drawn) {
        int x = static_cast<int>(r.minX()), y = static_cast<int>(r.minY());
        SDL_Rect rect{x, y, static_cast<int>(r.width()), static_cast<int>(r.height())};
        SDL_UpdateTexture(
            texture_, &rect,
            bitmap.data() + static_cast<size_t>(y) * bitmap.stride() + static_cast<size_t>(x) * 4,
            bitmap.stride());
      }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (present) SDL_RenderPresent(renderer_);
  scheduleNextFrame(now, root);
}

void WindowHost::scheduleNextFrame(TimePoint now, const std::shared_ptr<ui::View>& root) {
  animating_ = root && isAnimating(root, true);
  drawnAtWork_ = base::RunLoop::main().workCount();
  nextFrame_ = now + toDuration(kFrame);
}

std::shared_ptr<ui::Image> WindowHost::capture() {
  drawFrame(false);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  auto bitmap = std::make_shared<ui::Bitmap>(w, h);
  std::shared_ptr<ui::Image> image;
  if (!bitmap->isEmpty() && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                 bitmap->data(), bitmap->stride()) == 0) {
    double scale = static_cast<double>(w) / ui::Screen::mainScreen().bounds().width();
    image = std::make_shared<ui::Image>(bitmap, scale);
  } else {
    base::logWarning(std::string("window: cannot read the window's pixels: ") + SDL_GetError());
  }
  SDL_RenderPresent(renderer_);
  return image;
}

}  // namespace client
