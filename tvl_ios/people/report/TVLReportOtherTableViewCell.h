// The interface file "TVLReportOtherTableViewCell": a report reason row, 50 points high, with a
// round choice button at the left (chosen and unchosen pictures by state) and the reason's text
// beside it. It adds no behaviour; the report screen fills and wires it. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLReportOtherTableViewCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 50;

  std::shared_ptr<ui::Button> selectedButton;
  std::shared_ptr<ui::Label> typeContentLabel;
};

// The file's one object: the row, at the screen's width.
std::vector<std::shared_ptr<ui::View>> TVLReportOtherTableViewCellNib();
std::shared_ptr<TVLReportOtherTableViewCell> TVLReportOtherTableViewCellFromNib();
