/*
 * Keeps weak references to the HUD and the toast shown last. The lookups return them while they
 * still exist, shown or not.
 */
#include "platform/kits/hud/shown_record.h"

namespace kits::detail {
namespace {

std::weak_ptr<ProgressHUD>& hudSlot() {
  // Allocated once and never freed, so the slot is not destroyed at process exit.
  static auto* hud = new std::weak_ptr<ProgressHUD>;
  return *hud;
}

std::weak_ptr<ToastView>& toastSlot() {
  static auto* toast = new std::weak_ptr<ToastView>;
  return *toast;
}

}  // namespace

void noteHUDShown(const std::shared_ptr<ProgressHUD>& hud) {
  hudSlot() = hud;
}

void noteToastShown(const std::shared_ptr<ToastView>& toast) {
  toastSlot() = toast;
}

std::shared_ptr<ProgressHUD> lastHUD() {
  return hudSlot().lock();
}

std::shared_ptr<ToastView> lastToast() {
  return toastSlot().lock();
}

}  // namespace kits::detail
