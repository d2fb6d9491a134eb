/*
 * The same lookups as kits::driving's shown_feedback. A recorded HUD is returned only while
 * isShown, and a toast only while it still has a superview; otherwise the result is null.
 */
#include "platform/driving/kits/hud_testing.h"

#include "platform/kits/hud/progress_hud.h"
#include "platform/kits/hud/shown_record.h"
#include "platform/kits/hud/toast_view.h"

namespace kits::testing {

std::shared_ptr<ProgressHUD> lastShownHUD() {
  auto hud = detail::lastHUD();
  return hud && hud->isShown() ? hud : nullptr;
}

std::shared_ptr<ToastView> lastShownToast() {
  auto toast = detail::lastToast();
  return toast && toast->superview() ? toast : nullptr;
}

}  // namespace kits::testing
