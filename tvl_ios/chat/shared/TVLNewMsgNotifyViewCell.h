// A settings row with a title and a switch; changing the switch runs switchBlock, which reads the
// switch itself. Built by the interface file "TVLNewMsgNotifyViewCell"
// (TVLNewMsgNotifyViewCellFromNib). Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/controls/label.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLNewMsgNotifyViewCell : public ui::TableViewCell {
 public:
  TVLNewMsgNotifyViewCell();

  void setSwitchBlock(std::function<void()> block) { switchBlock_ = std::move(block); }
  // The switch's action.
  void switchAction();

  // Outlets.
  std::weak_ptr<ui::Label> titleLabel;
  std::weak_ptr<ui::Switch> switchControl;

 private:
  std::function<void()> switchBlock_;
};

// The interface file "TVLNewMsgNotifyViewCell": a 45-point row at the screen's width, the title
// on the left and the switch on the right, its action connected.
std::shared_ptr<TVLNewMsgNotifyViewCell> TVLNewMsgNotifyViewCellFromNib();
