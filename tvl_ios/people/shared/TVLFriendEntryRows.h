// The friends tab's rows that show no user: an entry into a list with its count
// (TVLFriendEnterCell, 55 points; the tab fills its outlets), the heading of the
// recommendations (TVLFriendRecommdTitleCell, 50 points) and the address-book import row
// (TVLCreatCircleCell, 45 points). Built by their interface files (TVLFriendRowNibs.h); they
// have no operations of their own. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

class TVLFriendEnterCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 55;

  // The one-pixel line and the round red badge.
  void awakeFromNib() override;

  std::shared_ptr<ui::ImageView> groupIcon;
  std::shared_ptr<ui::Label> groupTitle;
  // The plain count at the right.
  std::shared_ptr<ui::Label> numLabel;
  // The red badge of "新的好友".
  std::shared_ptr<ui::Label> numNewLabel;
  std::weak_ptr<ui::LayoutConstraint> singleLineHeight;
  std::shared_ptr<ui::View> line;
};

class TVLFriendRecommdTitleCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 50;

  // The one-pixel line; the time is hidden.
  void awakeFromNib() override;

  std::shared_ptr<ui::Label> msgLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::weak_ptr<ui::LayoutConstraint> singleLineHeight;
};

class TVLCreatCircleCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 45;
};
