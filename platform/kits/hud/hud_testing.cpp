/*
 * Lets tests find the HUD and the toast shown last. The note functions keep weak references. The
 * lookups give them back only while they are still visible: the HUD while isShown, the toast while
 * it has a superview.
 */
#include "platform/kits/hud/hud_testing.h"

#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/hud/toast_view.h"

namespace kits {
namespace {

// Weak, so the record never keeps a HUD or toast alive.
std::weak_ptr<ProgressHUD>& lastHUD() {
  static std::weak_ptr<ProgressHUD> hud;
  return hud;
}

std::weak_ptr<ToastView>& lastToast() {
  static std::weak_ptr<ToastView> toast;
  return toast;
}

}  // namespace

void detail::noteHUDShown(const std::shared_ptr<ProgressHUD>& hud) {
  lastHUD() = hud;
}

void detail::noteToastShown(const std::shared_ptr<ToastView>& toast) {
  lastToast() = toast;
}

std::shared_ptr<ProgressHUD> testing::lastShownHUD() {
  auto hud = lastHUD().lock();
  return hud && hud->isShown() ? hud : nullptr;
}

std::shared_ptr<ToastView> testing::lastShownToast() {
  auto toast = lastToast().lock();
  return toast && toast->superview() ? toast : nullptr;
}

}  // namespace kits
