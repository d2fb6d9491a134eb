// The me tab's table. While it is pulled down by up to 200 points (scaled by the screen width
// / 375), touches in the pulled-down band above its content, but the top 64 points of that
// band, are not the table's. Main thread only.
#pragma once

#include "platform/ui/lists/table_view.h"

class TVLPersonalTableView : public ui::TableView {
 public:
  using ui::TableView::TableView;

  bool pointInside(ui::Point point, const ui::Event* event) const override;
};
