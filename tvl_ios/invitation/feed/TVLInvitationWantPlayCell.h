// The check-in row at the top of the invitations tab's recommended page, 55 points high: the
// state dot ("yikaiqi.png" when "playState" is "1", "huiDian.png" otherwise) and the count
// "%@人已签到" of "idleNum", whose width constraint follows the text. Built by the interface
// file "TVLInvitationWantPlayCell" (TVLInvitationWantPlayCellNib), which sets the outlets.
// Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

class TVLInvitationWantPlayCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 55;

  TVLInvitationWantPlayCell();
  ~TVLInvitationWantPlayCell() override;

  // Keeps `data` ({"playState", "idleNum"}, text) and shows it.
  void setData(const base::Value& data);
  const base::Value& data() const { return *data_; }

  // Outlets.
  std::shared_ptr<ui::ImageView> huiDian;
  std::shared_ptr<ui::Label> openStatusLabel;
  std::shared_ptr<ui::LayoutConstraint> localNumsWidth;

 private:
  std::unique_ptr<base::Value> data_;
};

// The interface file "TVLInvitationWantPlayCell": its first object is the row, built at the
// screen's width with its outlets set.
std::vector<std::shared_ptr<ui::View>> TVLInvitationWantPlayCellNib();
std::shared_ptr<TVLInvitationWantPlayCell> TVLInvitationWantPlayCellFromNib();
