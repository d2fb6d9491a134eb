/*
 * Windows start hidden over the screen bounds. They join the application's window list only on
 * their first makeKeyAndVisible or makeKeyWindow, and only when reachable through a shared_ptr.
 * Becoming key is reported to the application, whose key window isKeyWindow then compares against.
 */
#include "platform/ui/app/window.h"

#include "platform/base/log_sink.h"
#include "platform/ui/app/application.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/controllers/view_controller.h"

namespace ui {

Window::Window() : Window(Screen::mainScreen().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {
  setHidden(true);
}

void Window::registerWithApplication() {
  if (registered_) return;
  // weak_from_this is empty for a window built outside a shared_ptr, so such a window is never
  // registered and never becomes key.
  std::shared_ptr<Window> self = std::static_pointer_cast<Window>(weak_from_this().lock());
  if (!self) {
    base::logWarning("window: a window not held by a shared_ptr cannot be shown");
    return;
  }
  registered_ = true;
  Application::sharedApplication().windowCreated(self);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  if (controller == root_) return;
  std::shared_ptr<ViewController> old = std::move(root_);
  root_ = std::move(controller);
  if (old) {
    // The old root's view is removed only while it is still a direct subview of this window.
    if (auto v = old->viewIfLoaded(); v && v->superview().get() == this) v->removeFromSuperview();
  }
  if (!root_) return;
  std::shared_ptr<View> view = root_->view();
  view->setFrame(bounds());
  view->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
  // Index 0 keeps the root view beneath overlays already added to the window.
  insertSubview(view, 0);
}

void Window::makeKeyAndVisible() {
  registerWithApplication();
  bool wasHidden = isHidden();
  setHidden(false);
  makeKeyWindow();
  // The root controller followed nothing while the window was hidden.
  if (wasHidden && root_ && !root_->isOnScreen()) {
    root_->beginAppearanceTransition(true, false);
    root_->endAppearanceTransition();
  }
}

void Window::makeKeyWindow() {
  registerWithApplication();
  if (auto self = std::static_pointer_cast<Window>(weak_from_this().lock())) {
    Application::sharedApplication().windowBecameKey(self);
  }
}

bool Window::isKeyWindow() const {
  return Application::sharedApplication().keyWindow().get() == this;
}

}  // namespace ui
