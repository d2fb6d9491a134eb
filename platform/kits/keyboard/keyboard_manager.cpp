/*
 * Listens for keyboard show and hide notifications and works out how far the current first
 * responder sits below the keyboard's top, less the toolbar when it is on. It scrolls the nearest
 * scroll view first, then shifts the window-level container by what is still missing. The scroll
 * view's inset and the container's frame are saved when each is first adopted so restore and
 * restoreScrollView can put them back, and moved_ and scrolled_ track what was applied. A
 * different scroll view is put back before the new one is used, while a different container is
 * simply adopted afresh with moved_ at 0.
 */
#include "platform/kits/keyboard/keyboard_manager.h"

#include <algorithm>
#include <functional>

#include "platform/base/process_wide.h"
#include "platform/ui/lists/scroll_view.h"
#include "platform/ui/text/keyboard.h"
#include "platform/ui/views/responder.h"
#include "platform/ui/views/view.h"

namespace kits {
namespace {

// Runs `changes` animated over `duration`, or at once.
void animate(double duration, const std::function<void()>& changes) {
  if (duration > 0) {
    ui::View::animateWithDuration(duration, changes);
  } else {
    changes();
  }
}

std::shared_ptr<ui::ScrollView> enclosingScrollView(const ui::View& view) {
  for (auto v = view.superview(); v; v = v->superview()) {
    if (auto sv = std::dynamic_pointer_cast<ui::ScrollView>(v)) return sv;
  }
  return nullptr;
}

// The ancestor of `view` (or the view) that is a direct subview of `window`.
std::shared_ptr<ui::View> containerIn(const std::shared_ptr<ui::View>& view,
                                      const ui::View& window) {
  std::shared_ptr<ui::View> v = view;
  while (v && v->superview().get() != &window) v = v->superview();
  return v;
}

}  // namespace

KeyboardManager& KeyboardManager::sharedManager() {
  static KeyboardManager& manager =
      base::processWide(new KeyboardManager, [](auto& m) { m.reset(); });
  // Called on every access so the observers come back after a reset, which clears observing_;
  // observe returns at once when already observing.
  manager.observe();
  return manager;
}

void KeyboardManager::reset() {
  auto& centre = base::NotificationCenter::defaultCenter();
  if (showObserver_) centre.removeObserver(showObserver_.get());
  if (hideObserver_) centre.removeObserver(hideObserver_.get());
  showObserver_ = nullptr;
  hideObserver_ = nullptr;
  observing_ = false;
  enabled_ = true;
  autoToolbar_ = true;
  distance_ = 10;
  container_.reset();
  moved_ = 0;
  scrollView_.reset();
  scrolled_ = 0;
}

void KeyboardManager::observe() {
  if (observing_) return;
  observing_ = true;
  auto& centre = base::NotificationCenter::defaultCenter();
  showObserver_ =
      centre.addObserverForName(ui::KeyboardWillShowNotification, nullptr,
                                [this](const base::Notification& n) { keyboardWillShow(n); });
  hideObserver_ =
      centre.addObserverForName(ui::KeyboardWillHideNotification, nullptr,
                                [this](const base::Notification& n) { keyboardWillHide(n); });
}

void KeyboardManager::setEnable(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled) {
    // Switching off puts everything back at once, with no animation.
    restore(0);
  } else if (ui::Keyboard::shared().isVisible()) {
    adjust(ui::Keyboard::shared().frame(), 0);
  }
}

void KeyboardManager::setEnableAutoToolbar(bool enabled) {
  if (enabled == autoToolbar_) return;
  autoToolbar_ = enabled;
  if (enabled_ && ui::Keyboard::shared().isVisible()) adjust(ui::Keyboard::shared().frame(), 0);
}

void KeyboardManager::setKeyboardDistanceFromTextField(double distance) {
  // A negative distance is taken as 0.
  distance_ = std::max(0.0, distance);
}

void KeyboardManager::keyboardWillShow(const base::Notification& notification) {
  if (!enabled_) return;
  ui::KeyboardInfo info = ui::keyboardInfoFromNotification(notification);
  adjust(info.endFrame, info.animationDuration);
}

void KeyboardManager::keyboardWillHide(const base::Notification& notification) {
  // Runs even when disabled, so anything still moved is put back.
  restore(ui::keyboardInfoFromNotification(notification).animationDuration);
}

void KeyboardManager::adjust(const ui::Rect& keyboardFrame, double duration) {
  auto responder = std::dynamic_pointer_cast<ui::View>(ui::Responder::currentFirstResponder());
  // Only a first responder that is a view inside a window is handled.
  std::shared_ptr<ui::View> window = responder ? responder->window() : nullptr;
  if (!window) return;
  // The keyboard's frame is in screen coordinates.
  double keyboardTop = keyboardFrame.minY() - window->frame().minY();
  // room bounds how far the container may move: the keyboard's height, plus the toolbar when it is
  // on.
  double room = keyboardFrame.height();
  if (autoToolbar_) {
    keyboardTop -= kToolbarHeight;
    room += kToolbarHeight;
  }
  ui::Rect field = responder->convertRectToView(responder->bounds(), window.get());
  // Example: a keyboard top at 500 in the window with the toolbar on gives keyboardTop 456, and a
  // 300-point keyboard gives room 344; a field ending at 480 with distance 10 needs 480 + 10 − 456
  // = 34 points.
  double need = field.maxY() + distance_ - keyboardTop;

  std::shared_ptr<ui::ScrollView> sv = enclosingScrollView(*responder);
  if (sv != scrollView_.lock()) {
    restoreScrollView(duration);
    // Putting the old scroll view back can shift the responder, so its position and need are
    // measured again.
    field = responder->convertRectToView(responder->bounds(), window.get());
    need = field.maxY() + distance_ - keyboardTop;
  }
  if (sv) {
    if (!scrollView_.lock()) {
      scrollView_ = sv;
      scrollInset_ = sv->contentInset();
      scrolled_ = 0;
    }
    ui::Rect shown = sv->convertRectToView(sv->bounds(), window.get());
    ui::EdgeInsets inset = scrollInset_;
    // shown is where the scroll view sits now; adding moved_ makes up for a container already
    // moved up by that much.
    inset.bottom += std::max(0.0, shown.maxY() + moved_ - keyboardTop);
    sv->setContentInset(inset);
    if (need > 0) {
      double y = sv->contentOffset().y;
      // Never so far that the responder's top leaves the scroll view's top.
      double most = std::min(sv->maximumContentOffset().y, y + field.minY() - shown.minY());
      // Example: at offset 0 with need 34, the field 100 below the scroll view's top and a maximum
      // offset of 400, most is 100 and target is 34, leaving need 0 for the container.
      double target = std::max(y, std::min(y + need, most));
      scrolled_ += target - y;
      need -= target - y;
      animate(duration, [&] { sv->setContentOffset(ui::Point{sv->contentOffset().x, target}); });
    }
  }

  std::shared_ptr<ui::View> container = containerIn(responder, *window);
  if (!container) return;
  if (container != container_.lock()) {
    container_ = container;
    containerFrame_ = container->frame();
    moved_ = 0;
  }
  // need is negative when the responder now sits higher, which moves the container back down,
  // though never below 0 or above room.
  double move = std::clamp(moved_ + need, 0.0, room);
  if (move == moved_) return;
  moved_ = move;
  ui::Rect frame = containerFrame_;
  frame.origin.y -= move;
  animate(duration, [&] { container->setFrame(frame); });
}

void KeyboardManager::restore(double duration) {
  if (auto container = container_.lock(); container && moved_ != 0) {
    ui::Rect frame = containerFrame_;
    animate(duration, [&] { container->setFrame(frame); });
  }
  container_.reset();
  moved_ = 0;
  restoreScrollView(duration);
}

void KeyboardManager::restoreScrollView(double duration) {
  if (auto sv = scrollView_.lock()) {
    sv->setContentInset(scrollInset_);
    ui::Point offset = sv->contentOffset();
    // The offset is only clamped into the range the restored inset allows; an offset still in
    // range, including one scrolled for the keyboard, is kept.
    double y = std::clamp(offset.y, sv->minimumContentOffset().y, sv->maximumContentOffset().y);
    if (y != offset.y) animate(duration, [&] { sv->setContentOffset(ui::Point{offset.x, y}); });
  }
  scrollView_.reset();
  scrolled_ = 0;
}

}  // namespace kits
