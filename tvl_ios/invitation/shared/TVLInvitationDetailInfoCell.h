// The first row of the invitation detail and of the evaluation screen: the launcher (avatar,
// name, age-and-sex badge, star sign, job line), the credit badge, the day and time, who pays,
// who may come and how many, the activity (poster, name, time, place), the description, the
// view and comment counts and, in evaluation mode only, the "约会者：" strip. It reads the info
// dictionary of the detail record (TVLInvitationDetailReformerKey + field) or, with
// isEvaluteSource set, of the evaluation record (TVLInvitationEvaluationReformerKey + field).
// Object 0 of the interface file "TVLInvitationDetail" (TVLInvitationDetailNib.h). The
// sign-up count is never visible. Every configure sets every element. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"
#include "tvl_ios/ui/controls/TVLSexButton.h"

inline constexpr char kTVLInvitationDetailCellReuseIdentifier[] =
    "kTVLInvitationDetailCellReuseIdentifier";

class TVLInvitationDetailInfoCell : public ui::TableViewCell {
 public:
  // The row without a description: detail mode, and evaluation mode with its 35-point strip.
  static constexpr double kDetailHeight = 255;
  static constexpr double kEvaluationHeight = 290;

  TVLInvitationDetailInfoCell();
  ~TVLInvitationDetailInfoCell() override;

  // The one-pixel lines, the hidden sign-up count, the rounded avatar and poster, the
  // unlimited user list and the credit badge.
  void awakeFromNib() override;

  bool isEvaluteSource() const { return isEvaluteSource_; }
  void setIsEvaluteSource(bool evaluation) { isEvaluteSource_ = evaluation; }

  // Set isEvaluteSource first.
  void configWithData(const base::Value& info);
  const base::Value& data() const { return *data_; }

  // 255 (290 in evaluation mode), plus the description's height at the screen width less 20
  // in the 13-point system font, rounded up, and 15 when `content` is text that is not empty.
  static double cellHeightForContent(const base::Value& content, bool isEvaluteSource);

  // The rounded-up one-line width of `text` in the system font of `fontSize`, at most 70.
  static double widthOfString(std::string_view text, double fontSize);

  void setShowPersonalVCBlock(std::function<void()> block) {
    showPersonalVCBlock_ = std::move(block);
  }
  void avatarClick();

  void layoutSubviews() override;

  // Outlets.
  std::shared_ptr<ui::ImageView> avatarImageV;
  std::shared_ptr<ui::Label> userNameLabel;
  std::shared_ptr<TVLSexButton> sexAgeBtn;
  std::shared_ptr<ui::Label> constellationLabel;
  std::shared_ptr<ui::Label> socialInfoLabel;
  std::shared_ptr<ui::Label> inviteTimeLabel;
  std::shared_ptr<ui::Label> inviteTimeSubLabel;
  std::shared_ptr<ui::Label> payTypeLabel;
  std::shared_ptr<ui::Label> peopleCountLabel;
  std::shared_ptr<ui::ImageView> posterImageV;
  std::shared_ptr<ui::Label> activityNameLabel;
  std::shared_ptr<ui::Label> activityTimeLabel;
  std::shared_ptr<ui::Label> activityPlaceLabel;
  std::shared_ptr<ui::Label> activityDescLabel;
  std::shared_ptr<ui::Label> readCountLabel;
  std::shared_ptr<ui::Label> invitedCountLabel;
  std::shared_ptr<ui::Label> commentCount;
  std::shared_ptr<ui::View> evaluteBottomView;
  std::shared_ptr<ui::Label> userListLable;
  // The screens attach their action that opens the activity's page to it.
  std::shared_ptr<ui::Button> activityDetailImgV;
  std::shared_ptr<ui::View> oneLine;
  std::shared_ptr<ui::View> twoLine;
  std::shared_ptr<ui::View> threeLine;
  std::shared_ptr<ui::LayoutConstraint> nameWidth;
  std::shared_ptr<ui::LayoutConstraint> dateWidth;
  std::shared_ptr<ui::LayoutConstraint> timeWidth;
  std::shared_ptr<ui::LayoutConstraint> payTypeWidth;
  std::shared_ptr<ui::LayoutConstraint> activityNameHeight;
  std::shared_ptr<ui::LayoutConstraint> evaluteBottomHeight;
  std::shared_ptr<ui::LayoutConstraint> oneLineHeight;
  std::shared_ptr<ui::LayoutConstraint> twoLineHeight;
  std::shared_ptr<ui::LayoutConstraint> threeLineHeight;
  // The gap under the description: not an edge distance, so it is kept inactive and the
  // row's layout places the counts by it.
  std::shared_ptr<ui::LayoutConstraint> inviteDescBottomHeight;

  // Made in code.
  std::shared_ptr<ui::Label> creditNumberLable;
  std::shared_ptr<ui::ImageView> tambletImage;

 private:
  // D[prefix + field] and its text ("" unless a string).
  const base::Value& field(std::string_view name) const;
  std::string text(std::string_view name) const;

  std::unique_ptr<base::Value> data_;
  bool isEvaluteSource_ = false;
  bool avatarTapAttached_ = false;
  std::function<void()> showPersonalVCBlock_;
};
