// The defaults bars take when they are made, set once for the whole application (the toolkit's
// appearance proxies: NavigationBar::appearance(), TabBar::appearance() and
// BarButtonItem::appearanceWhenContainedInNavigationBar()). A bar keeps what it took when it was
// made, so a change reaches only bars made after it; what code sets on a bar later wins.
// Process-wide, cleared by a simulated relaunch. Main thread only.
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/drawing/color.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_attributes.h"

namespace ui {

struct NavigationBarAppearance {
  std::optional<Color> barTintColor;
  std::optional<Color> tintColor;
  TextAttributes titleTextAttributes;
  // For the default bar metrics.
  std::shared_ptr<Image> backgroundImage;
};

// Bar button items shown in a navigation bar, and its back button.
struct NavigationBarItemAppearance {
  // Of the normal state: font, colour and shadow colour of the titles.
  TextAttributes titleTextAttributes;
  std::shared_ptr<Image> backgroundImage;
  std::shared_ptr<Image> backButtonBackgroundImage;
};

struct TabBarAppearance {
  std::optional<Color> tintColor;
  std::shared_ptr<Image> backgroundImage;
};

}  // namespace ui
