/*
 * Filters what detail::lastHUD and detail::lastToast recorded. A HUD counts only while isShown
 * reports true, a toast only while it still has a superview, and either is otherwise reported as
 * null.
 */
#include "platform/driving/kits/shown_feedback.h"

#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/hud/shown_record.h"
#include "platform/kits/hud/toast_view.h"

namespace kits::driving {

std::shared_ptr<ProgressHUD> lastShownHUD() {
  auto hud = detail::lastHUD();
  return hud && hud->isShown() ? hud : nullptr;
}

std::shared_ptr<ToastView> lastShownToast() {
  auto toast = detail::lastToast();
  return toast && toast->superview() ? toast : nullptr;
}

}  // namespace kits::driving
