// The first row of the see-evaluations screen: one joined invitation's type (in a rounded badge),
// launcher, sign-ups and time, from the screen's answer ("type", "launchUser", "names",
// "inviteTime"; a missing or non-text value shows ""). Built by the interface file
// "TVLJoinInviteInfoCell" (TVLJoinInviteInfoCellNib below). Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/value.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

inline constexpr char kTVLJoinInviteInfoCell[] = "kTVLJoinInviteInfoCell";

class TVLJoinInviteInfoCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 100;

  TVLJoinInviteInfoCell();
  ~TVLJoinInviteInfoCell() override;

  // The type badge's corners.
  void awakeFromNib() override;
  void configWithData(const base::Value& info);

  // Outlets.
  std::shared_ptr<ui::Label> typeLable;
  std::shared_ptr<ui::Label> launchUserLabel;
  std::shared_ptr<ui::Label> namesLabel;
  std::shared_ptr<ui::Label> inviteTimeLabel;
};

// The interface file "TVLJoinInviteInfoCell": the info row at the screen's width, outlets set
// and awoken.
std::vector<std::shared_ptr<ui::View>> TVLJoinInviteInfoCellNib();
std::shared_ptr<TVLJoinInviteInfoCell> TVLJoinInviteInfoCellFromNib();
