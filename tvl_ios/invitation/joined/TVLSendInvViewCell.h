// The row of one launched invitation that is still going on, as the server sends it
// ("posterImg", "inviteType", "activityName", "userName", "inviteTime", "payType",
// "payCredit"): the poster, the activity, the launcher, the day and time, who pays, the type
// badge (none for "双人约会") and the credit badge. Built by the interface file
// "TVLSendInvViewCell" (TVLSendInvViewCellNib.h), which sets the outlets. Every configure sets
// every element. No actions of its own. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

inline constexpr char kTVLSendInvViewCellReuseIdentifer[] = "TVLSendInvViewCellReuseIdentifer";

class TVLSendInvViewCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 120;

  TVLSendInvViewCell();
  ~TVLSendInvViewCell() override;

  // The badge's corners, the poster's fill and clipping, then creatCreditView.
  void awakeFromNib() override;
  // The credit label and coin at the top right.
  void creatCreditView();

  void configWithData(const base::Value& invitation);
  const base::Value& data() const { return *data_; }

  // The rounded-up one-line width of `text` in the system font of `fontSize`.
  static double widthOfString(std::string_view text, double fontSize);

  void layoutSubviews() override;

  // Outlets.
  std::shared_ptr<ui::ImageView> posterImageView;
  std::shared_ptr<ui::Label> nameLabel;
  std::shared_ptr<ui::Label> dayLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::Label> partTypeLabel;
  std::shared_ptr<ui::Label> multiplayerLabel;
  std::shared_ptr<ui::Label> activtityNameLabel;
  std::shared_ptr<ui::LayoutConstraint> dayWidth;
  std::shared_ptr<ui::LayoutConstraint> timeWidth;
  std::shared_ptr<ui::LayoutConstraint> payTypeWidth;

  // Made in code.
  std::shared_ptr<ui::Label> creditNumberLable;
  std::shared_ptr<ui::ImageView> tambletImage;

 private:
  std::unique_ptr<base::Value> data_;
};
