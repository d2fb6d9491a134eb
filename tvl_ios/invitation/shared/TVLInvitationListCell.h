// The row of one invitation record (TVLInvitationListReformer) in every invitation list: the
// launcher's avatar, name and job line, the "多人" badge, the distance when the list asks for
// it ("hasDistance" equal to the number 1), the activity, the day, the time, who pays and the
// credit badge. Built by the interface file "TVLInvitationListCell"
// (TVLInvitationListCellNib.h), which sets the outlets; every list gives it 146 points. Every
// configure sets or clears every element, so a reused row shows nothing of its previous
// record. A tap on the avatar runs showPersonalVCBlock. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/layout_constraint.h"

class TVLInvitationListCell : public kits::SwipeTableCell {
 public:
  static constexpr double kRowHeight = 146;

  TVLInvitationListCell();
  ~TVLInvitationListCell() override;

  // The badge's corners, the avatar's fill and clipping and its tap, the half-point line, and
  // the credit badge.
  void awakeFromNib() override;

  // The record is kept shared: a list's rows keep what they show without copying it.
  void configWithData(std::shared_ptr<const base::Value> record);
  void configWithData(const base::Value& record);
  const base::Value& data() const { return *data_; }

  void setShowPersonalVCBlock(std::function<void()> block) {
    showPersonalVCBlock_ = std::move(block);
  }

  // The rounded-up one-line width of `text` in the system font of `fontSize`.
  static double widthOfString(std::string_view text, double fontSize);

  void layoutSubviews() override;

  // Outlets.
  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> userNameLabel;
  std::shared_ptr<ui::Label> socialInfo;
  std::shared_ptr<ui::Label> distanceLabel;
  std::shared_ptr<ui::Label> inviteTypeLabel;
  std::shared_ptr<ui::Label> activityNameLabel;
  std::shared_ptr<ui::Label> activityDateLabel;
  std::shared_ptr<ui::Label> activityTimeLabel;
  std::shared_ptr<ui::Label> payTypeLabel;
  std::shared_ptr<ui::View> singleLine;
  // Widths of the name, the day, the time, the pay type and the distance; the line's height.
  std::shared_ptr<ui::LayoutConstraint> nameWidth;
  std::shared_ptr<ui::LayoutConstraint> constantOne;
  std::shared_ptr<ui::LayoutConstraint> constantTwo;
  std::shared_ptr<ui::LayoutConstraint> constantThree;
  std::shared_ptr<ui::LayoutConstraint> distanceWidth;
  std::shared_ptr<ui::LayoutConstraint> singleLineHeight;
  // The gap between the distance and the job line: not an edge distance, so it is kept
  // inactive and the row's layout places the job line by it.
  std::shared_ptr<ui::LayoutConstraint> socialInfoLeading;

  // Made in code.
  std::shared_ptr<ui::Label> creditNumberLable;
  std::shared_ptr<ui::ImageView> tambletImage;

 private:
  void avatarClick();
  // "未知" without an own position or with no place; otherwise the distance text.
  std::string distanceText() const;

  std::shared_ptr<const base::Value> data_;
  std::function<void()> showPersonalVCBlock_;
};
