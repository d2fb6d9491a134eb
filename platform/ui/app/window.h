// The window: the root of the on-screen view tree. It shows its root view controller's view
// over its bounds; everything else on top of it (presented controllers, alerts, HUDs, toasts,
// hints) is added to it as well. A window starts hidden; makeKeyAndVisible shows it, makes it
// the application's key window and brings its root controller on screen. The runnable client
// feeds touches to the key window through the TouchDispatcher.
// Created with std::make_shared; it holds its root controller. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/views/view.h"

namespace ui {

class ViewController;

inline constexpr double WindowLevelNormal = 0;
inline constexpr double WindowLevelStatusBar = 1000;
inline constexpr double WindowLevelAlert = 2000;

class Window : public View {
 public:
  Window();
  explicit Window(const Rect& frame);

  bool isWindow() const override { return true; }

  std::shared_ptr<ViewController> rootViewController() const { return root_; }
  // Puts the controller's view over the window's bounds (loading it); the old root's view
  // leaves. On a visible window the controllers disappear and appear accordingly.
  void setRootViewController(std::shared_ptr<ViewController> controller);

  // Shows the window and makes it the key window.
  void makeKeyAndVisible();
  void makeKeyWindow();
  bool isKeyWindow() const;

  double windowLevel() const { return level_; }
  void setWindowLevel(double level) { level_ = level; }

 private:
  void registerWithApplication();

  std::shared_ptr<ViewController> root_;
  double level_ = WindowLevelNormal;
  bool registered_ = false;
};

}  // namespace ui
