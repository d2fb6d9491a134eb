/*
 * Hands the message to the kits' toast view for the key window.
 */
#include "tvl_ios/ui/feedback/KeyWindowToast.h"

#include "platform/kits/hud/toast_view.h"

void showKeyWindowToast(const std::string& message) {
  kits::ToastView::makeToastOnKeyWindow(message);
}
