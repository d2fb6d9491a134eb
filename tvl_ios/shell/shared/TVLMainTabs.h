// The root screen's tabs, for screens of other features that switch to a tab or look at the tabs
// without opening the root screen. Defined beside the root screen (TVLRootViewController.cpp).
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/ui/controllers/tab_bar_controller.h"
#include "platform/ui/controllers/view_controller.h"

// Tab indexes.
inline constexpr size_t kTVLInvitationTabIndex = 0;
inline constexpr size_t kTVLChatTabIndex = 1;
inline constexpr size_t kTVLMeTabIndex = 4;

// Selects tab `index` of the root screen (the root and its tabs are made on first use).
void TVLSelectMainTab(size_t index);

// The tabs of `controller` when it is the root screen (made on first use), else null.
std::shared_ptr<ui::TabBarController> TVLMainTabsOf(
    const std::shared_ptr<ui::ViewController>& controller);
