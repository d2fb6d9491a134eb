// Values of the status bar: its style and how it hides. The bar itself belongs to the
// Application (application.h); view controllers state their preferences (view_controller.h).
#pragma once

namespace ui {

enum class StatusBarStyle { Default, LightContent };
enum class StatusBarAnimation { None, Fade, Slide };

// The status bar's height in points while it is shown.
inline constexpr double kStatusBarHeight = 20;

}  // namespace ui
