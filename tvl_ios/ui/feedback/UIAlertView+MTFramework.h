// Alerts whose button taps arrive as callbacks: the alert is its own delegate. When it is
// dismissed by its cancel button `canceled` runs; any other button runs `dismissed` with the
// button's index (the cancel button, when there is one, is 0 and the others follow from 1;
// without one the others start at 0). A missing callback is skipped. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controllers/alert_view.h"

using TVLAlertDismissBlock = std::function<void(long buttonIndex)>;
using TVLAlertCancelBlock = std::function<void()>;

// Shows the alert on the key window and returns it.
std::shared_ptr<ui::AlertView> showAlertViewWithTitle(
    const std::optional<std::string>& title, const std::optional<std::string>& message,
    const std::optional<std::string>& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles, TVLAlertDismissBlock dismissed,
    TVLAlertCancelBlock canceled);

// The message alone with "知道了".
std::shared_ptr<ui::AlertView> showAlertViewWithMessage(const std::string& message);
