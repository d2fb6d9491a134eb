// What a driver reads off the screen: the HUD and the toast shown last, while they are still up.
// Main thread only.
#pragma once

#include <memory>

namespace kits {
class ProgressHUD;
class ToastView;
}  // namespace kits

namespace kits::driving {

// The HUD shown last, while it is shown; else null.
std::shared_ptr<ProgressHUD> lastShownHUD();
// The toast shown last, while it is on screen; else null.
std::shared_ptr<ToastView> lastShownToast();

}  // namespace kits::driving
