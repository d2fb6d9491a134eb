/*
 * Refuses touches above the content while pulled down: at width 375 and an offset from -200 to 0,
 * those with y between -136 and 0.
 */
#include "tvl_ios/people/me/TVLPersonalTableView.h"

#include "platform/ui/app/screen.h"

bool TVLPersonalTableView::pointInside(ui::Point point, const ui::Event* event) const {
  const double pulled = -200 * ui::Screen::mainScreen().bounds().width() / 375;
  const double offset = contentOffset().y;
  if (offset >= pulled && offset <= 0 && point.y < 0 && point.y > pulled + 64) return false;
  return ui::TableView::pointInside(point, event);
}
