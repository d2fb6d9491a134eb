// One applicant in the launcher's applicant management: avatar, name, the guarantee ("担保%@",
// hidden for "0"), job and duties, distance ("未知" without both positions), how long ago the
// sign-up was, and one button that follows the applicant's state (the record's ConfirmType, read
// only when it is text):
//   "1"  "确认" on red, enabled: asks the delegate to confirm;
//   "9"  the green phone, enabled, the confirmed label shown: dials the applicant;
//   "-1" "已过期" on grey, disabled;  "0" "确认" on grey, disabled;
//   anything else (a number, an unknown text): grey, disabled, no title or image.
// Every configure rewrites every part, the button too, so a reused row never shows or acts on
// the previous applicant's state; a tap acts on the state of the record shown. Object 3 of the
// interface file "TVLInvitationDetail" (TVLInvitationApplicantsCellNib.h). Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

inline constexpr char kTVLInvitationApplicantsCellReuseIdentifier[] =
    "kTVLInvitationApplicantsCellReuseIdentifier";

// The owner of the rows: both operations receive the record shown.
class TVLInvitationApplicantsCellDelegate {
 public:
  virtual ~TVLInvitationApplicantsCellDelegate() = default;
  // The avatar was tapped.
  virtual void lookApplicantsInfo(const base::Value& data) = 0;
  // The user asked to confirm an applicant who may be confirmed.
  virtual void confirmApplicants(const base::Value& data) = 0;
};

class TVLInvitationApplicantsCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 106;
  // The one dialling view of the row.
  static constexpr long kDialViewTag = 1511131556;

  TVLInvitationApplicantsCell();
  ~TVLInvitationApplicantsCell() override;

  // The avatar's tap, the guarantee's red outline, the one-pixel line and the rounded button.
  void awakeFromNib() override;

  void configWithData(const base::Value& data);
  const base::Value& data() const { return *data_; }

  std::shared_ptr<TVLInvitationApplicantsCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TVLInvitationApplicantsCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  // The confirm button's action.
  void confirmInvitation();
  // The avatar's tap.
  void lookUserInfo();

  // The bounding size of `text` in the system font of `fontSize` inside `viewSize` (line
  // fragments, font leading).
  static ui::Size widthOfString(std::string_view text, ui::Size viewSize, double fontSize);

  void layoutSubviews() override;

  // Outlets.
  std::shared_ptr<ui::ImageView> avatarImageV;
  std::shared_ptr<ui::Label> userNameLabel;
  std::shared_ptr<ui::Label> distanceLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::Label> creditLabel;
  std::shared_ptr<ui::Label> socialLabel;
  std::shared_ptr<ui::Button> confirmBtn;
  std::shared_ptr<ui::Label> confirmedLabel;
  std::shared_ptr<ui::View> bottomLine;
  std::shared_ptr<ui::View> verticalLine;
  std::shared_ptr<ui::LayoutConstraint> bottomLineHeight;
  std::shared_ptr<ui::LayoutConstraint> verticalLineWidth;
  std::shared_ptr<ui::LayoutConstraint> nameWidth;
  std::shared_ptr<ui::LayoutConstraint> distanceWidth;

 private:
  // The button and the confirmed label for `state`.
  void showState(const std::string& state);
  std::string distanceText() const;

  std::unique_ptr<base::Value> data_;
  std::weak_ptr<TVLInvitationApplicantsCellDelegate> delegate_;
};
