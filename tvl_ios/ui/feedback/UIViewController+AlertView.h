// The alert shortcuts: an alert with a title ("提示" when empty), a message, an optional
// delegate and tag, a cancel button ("确定" unless given) and at most one other button, shown
// on the next turn of the main loop. Screens that confirm with "取消" / "确定" tell their
// alerts apart by tag in their delegate. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/controllers/alert_view.h"

void showAlertWithTitle(const std::string& title, const std::string& message,
                        std::weak_ptr<ui::AlertViewDelegate> delegate = {},
                        std::optional<long> tag = std::nullopt,
                        const std::string& cancelButtonTitle = "确定",
                        const std::optional<std::string>& otherButtonTitle = std::nullopt);

// The same with the title "提示".
void showAlertWithMessage(const std::string& message,
                          std::weak_ptr<ui::AlertViewDelegate> delegate = {},
                          std::optional<long> tag = std::nullopt,
                          const std::string& cancelButtonTitle = "确定",
                          const std::optional<std::string>& otherButtonTitle = std::nullopt);
