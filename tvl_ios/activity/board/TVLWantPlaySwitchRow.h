// What the free-tonight page needs of its one row: a title, a switch and a block run after the
// user flips it. TVLMakeWantPlaySwitchRow() gives the new-message settings row
// (TVLNewMsgNotifyViewCell). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/label.h"
#include "platform/ui/controls/switch.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLWantPlaySwitchRow {
 public:
  virtual ~TVLWantPlaySwitchRow() = default;
  virtual std::shared_ptr<ui::TableViewCell> cell() = 0;
  virtual std::shared_ptr<ui::Label> titleLabel() = 0;
  virtual std::shared_ptr<ui::Switch> switchControl() = 0;
  virtual void setSwitchBlock(std::function<void()> block) = 0;
};

std::shared_ptr<TVLWantPlaySwitchRow> TVLMakeWantPlaySwitchRow();
