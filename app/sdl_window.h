// The client in a desktop window (SDL2). The window is the screen's size in points (times a
// zoom where the display does not scale by itself), scaled down to fit a display too small for
// it, and shows the key window drawn by the renderer at the screen's scale. The mouse becomes
// touches (press, drag, release) delivered through the touch dispatcher, so hit-testing, gesture
// recognisers and controls take part; the wheel scrolls the scroll view under the pointer; keys and
// text input, with input methods' compositions, go to the first responder. While the window is
// open the general pasteboard's text is the desktop's clipboard's. Closing the window
// terminates the application.
//
// Frames: only when something may have changed what is shown: input, an animation running (60 a
// second then), or work the main loop ran since the last frame (tasks, timers, watches). The
// frame is kept between frames (frame_painter.h): a frame redraws and uploads only the pixels
// of views whose drawing changed, and one that shows nothing new is not presented. Otherwise the
// main thread sleeps in the main loop; the display's input wakes it (display_watcher.h). Main
// thread only.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/host.h"
#include "platform/ui/drawing/frame_painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace ui {
class Image;
class Touch;
class View;
}  // namespace ui

namespace client {

class DisplayWatcher;

// A rectangle of the display, in the window system's units.
struct WindowFrame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// What a window manager draws around a window.
struct WindowBorders {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Where a window `width` x `height` goes in `area` (the display less its panels): scaled down
// with its proportions kept until it and its borders fit, then centred. An empty area leaves
// the size as asked.
WindowFrame windowFrame(double width, double height, const WindowFrame& area,
                        const WindowBorders& borders);

class WindowHost : public Host {
 public:
  // Null, with the reason in *error, when no window can be opened (no display).
  static std::unique_ptr<WindowHost> open(double zoom, std::string* error);
  ~WindowHost() override;

  bool runUntil(const std::function<bool()>& done, double timeoutSeconds) override;
  bool hasWindow() const override { return true; }

  // The SDL window's id, for events made up by tests.
  uint32_t windowID() const;
  // Window coordinates of a point of the screen.
  void windowPointFor(double x, double y, int* wx, int* wy) const;
  // Draws a frame now and returns the window's pixels as shown.
  std::shared_ptr<ui::Image> capture();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;

  WindowHost() = default;
  // Once the window manager's borders are known: the window and its borders within `area`.
  void fitToDisplay(double width, double height, const WindowFrame& area);
  // Takes every waiting event; true when any was input.
  bool handleEvents();
  void handle(const SDL_Event& event);
  void handleKey(const SDL_Event& event);
  void scroll(double dx, double dy, int wx, int wy);
  void updateTextInput();
  // Screen point of a window position.
  double pointX(int wx) const;
  double pointY(int wy) const;
  void drawFrame(bool present = true);
  // True when input, an animation or work run since the last frame may have changed the picture.
  bool needsFrame() const;
  // Runs the work a frame just set off and marks the frame as showing the loop's work so far.
  void showWorkOfFrame();
  void scheduleNextFrame(TimePoint now, const std::shared_ptr<ui::View>& root);
  void inputArrived();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  std::unique_ptr<DisplayWatcher> watcher_;
  std::shared_ptr<ui::Touch> touch_;
  bool textInputOn_ = false;
  TimePoint nextFrame_{};
  bool damaged_ = true;  // input or the window system asks for a frame
  bool animating_ = false;
  bool followUp_ = false;  // the last frame was the one more for work a frame set off
  uint64_t drawnAtWork_ = 0;
  ui::FramePainter painter_;
};

}  // namespace client
