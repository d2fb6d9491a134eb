/*
 * Routes failure messages through two free functions over the platform toast and alert views.
 */
#include "tvl_ios/network/request/TVLFailureDisplays.h"

#include <memory>
#include <optional>

#include "platform/kits/hud/toast_view.h"
#include "platform/ui/controllers/alert_view.h"

void TVLToastOnWindow(const std::string& text) {
  if (text.empty()) return;
  kits::ToastView::makeToastOnKeyWindow(text);
}

void TVLAlertWithOK(const std::string& message) {
  // The alert has no title and no delegate, so nothing here is told when its button is pressed.
  auto alert = std::make_shared<ui::AlertView>(std::nullopt, message,
                                               std::weak_ptr<ui::AlertViewDelegate>(), "OK");
  alert->show();
}
