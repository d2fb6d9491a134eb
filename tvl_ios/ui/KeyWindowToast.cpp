/*
 * Shows `message` as the kits' toast on the key window.
 */
#include "tvl_ios/ui/KeyWindowToast.h"

#include "platform/kits/hud/toast_view.h"

void showKeyWindowToast(const std::string& message) {
  kits::ToastView::makeToastOnKeyWindow(message);
}
