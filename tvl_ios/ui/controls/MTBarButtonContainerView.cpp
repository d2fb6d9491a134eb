/*
 * Tests touches against the bounds inset by hitTestEdgeInsets_; all-zero insets or a hidden
 * container use the default test.
 */
#include "tvl_ios/ui/controls/MTBarButtonContainerView.h"

bool MTBarButtonContainerView::pointInside(ui::Point point, const ui::Event* event) const {
  if (hitTestEdgeInsets_ == ui::EdgeInsets{} || isHidden()) {
    return ui::View::pointInside(point, event);
  }
  return bounds().inset(hitTestEdgeInsets_).contains(point);
}
