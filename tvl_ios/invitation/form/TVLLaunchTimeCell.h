// The time row of the launch form and the modify screen: "约会时间" and, on the right, the
// time area with the time label and an arrow. The owner sets the label's text, colour and tag;
// a tap anywhere on the row runs selectedTimeBlock. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLLaunchTimeCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<TVLLaunchTimeCell> initWithStyle(ui::TableViewCellStyle style,
                                                          const std::string& reuseIdentifier);
  TVLLaunchTimeCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);

  const std::shared_ptr<ui::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<ui::View>& timeView() const { return timeView_; }
  void setSelectedTimeBlock(std::function<void()> block) { selectedTimeBlock_ = std::move(block); }

  void timeTapped();

 private:
  std::shared_ptr<ui::Label> timeLabel_;
  std::shared_ptr<ui::View> timeView_;
  std::function<void()> selectedTimeBlock_;
};
