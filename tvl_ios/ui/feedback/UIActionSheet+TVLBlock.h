// Action sheets whose taps arrive as callbacks, as the alerts of UIAlertView+MTFramework.h: the
// cancel button (index 0) runs `canceled`, the others (from 1) run `dismissed` with their index.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controllers/action_sheet.h"
#include "tvl_ios/ui/feedback/UIAlertView+MTFramework.h"

// Shows the sheet in `view` and returns it. `message` is accepted and not shown.
std::shared_ptr<ui::ActionSheet> showActionSheetWithTitle(
    const std::optional<std::string>& title, const std::optional<std::string>& message,
    const std::optional<std::string>& cancelButtonTitle,
    const std::vector<std::string>& otherButtonTitles, const std::shared_ptr<ui::View>& view,
    TVLAlertDismissBlock dismissed, TVLAlertCancelBlock canceled);

// A sheet with no title and the one button "知道了".
std::shared_ptr<ui::ActionSheet> showActionSheetwWithMessage(const std::string& message,
                                                             const std::shared_ptr<ui::View>& view);
