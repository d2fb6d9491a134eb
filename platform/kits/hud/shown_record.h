// The HUD and the toast shown last (tests look for them there). Weak, so the record never keeps
// either alive. Main thread only.
#pragma once

#include <memory>

namespace kits {
class ProgressHUD;
class ToastView;
}  // namespace kits

namespace kits::detail {

// Called by the HUD and the toast as they appear.
void noteHUDShown(const std::shared_ptr<ProgressHUD>& hud);
void noteToastShown(const std::shared_ptr<ToastView>& toast);

// The HUD / toast shown last, while it exists (shown or not); else null.
std::shared_ptr<ProgressHUD> lastHUD();
std::shared_ptr<ToastView> lastToast();

}  // namespace kits::detail
