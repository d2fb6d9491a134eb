// The interface file "TVLCreditRechargeView": the recharge screen's rows, each loaded fresh, at
// the screen's width. The amount row shows what is bought and its price; a channel row shows
// one way to pay (its selection is the cell's checkmark; checkImgV stays unused).
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLCreditRechargeAmountCell : public ui::TableViewCell {
 public:
  std::shared_ptr<ui::Label> creditNumLab;
  std::shared_ptr<ui::Label> moneyNumLab;
};

class TVLCreditPayChannelCell : public ui::TableViewCell {
 public:
  // Makes the icon round.
  void awakeFromNib() override;

  std::shared_ptr<ui::ImageView> channelIcon;
  std::shared_ptr<ui::Label> channelNameLab;
  std::shared_ptr<ui::ImageView> checkImgV;
};

// The file's objects in order: an amount row, then a channel row.
std::vector<std::shared_ptr<ui::View>> TVLCreditRechargeViewNib();
