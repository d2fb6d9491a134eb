/*
 * Stores the three appearance structs in one process-wide object and returns references to its
 * fields from the static accessors declared on NavigationBar, BarButtonItem and TabBar. Writes
 * through those references change what later bars read.
 */
#include "platform/ui/controllers/bar_appearance.h"

#include "platform/base/process_wide.h"
#include "platform/ui/controllers/bar_button_item.h"
#include "platform/ui/controllers/navigation_bar.h"
#include "platform/ui/controllers/tab_bar.h"

namespace ui {
namespace {

struct Appearances {
  NavigationBarAppearance navigationBar;
  NavigationBarItemAppearance navigationBarItem;
  TabBarAppearance tabBar;
};

Appearances& appearances() {
  // The reset callback assigns a default-constructed Appearances, returning every field to its
  // initial value.
  static Appearances& all = base::processWide(new Appearances, [](Appearances& a) { a = {}; });
  return all;
}

}  // namespace

NavigationBarAppearance& NavigationBar::appearance() {
  return appearances().navigationBar;
}

NavigationBarItemAppearance& BarButtonItem::appearanceWhenContainedInNavigationBar() {
  return appearances().navigationBarItem;
}

TabBarAppearance& TabBar::appearance() {
  return appearances().tabBar;
}

}  // namespace ui
