/*
 * Shows message through ToastView, centred on the key window, for kTextLimitToastDuration seconds.
 */
#include "tvl_ios/ui/input/TVLTextLimitToast.h"

#include "platform/kits/hud/toast_view.h"

void showTextLimitToast(const std::string& message) {
  kits::ToastView::makeToastOnKeyWindow(message, kTextLimitToastDuration,
                                        kits::ToastPosition::Center);
}
