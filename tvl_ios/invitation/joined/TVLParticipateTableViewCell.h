// The row of one invitation on the user's own joined list: theme, launcher, who signed up and
// when, the eye that hides or shows the invitation on the user's page, the first evaluation
// (when there is one) and a bottom tip ("点击查看" to see the own evaluation, "点击评价" to
// evaluate). Built in code. The row sends nothing: the eye runs hiddenBlock, a tap anywhere else
// runs seeSelfBlock or evalutBlock by state(), each with the row's "inviteID" ("" for a
// non-text). Every setData sets every element, so a reused row keeps nothing of its previous
// entry. Main thread only.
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

inline constexpr char kTVLParticipateTableViewCellReuseIdentifer[] =
    "participateTableViewCellReuseIdentifer";

class TVLParticipateTableViewCell : public ui::TableViewCell {
 public:
  using InviteBlock = std::function<void(const std::string& inviteID)>;

  TVLParticipateTableViewCell(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  ~TVLParticipateTableViewCell() override;

  void setData(const base::Value& entry);
  const base::Value& data() const { return *data_; }

  // 1 a tap shows the own evaluation, 2 it evaluates, 0 it does nothing.
  int state() const { return state_; }
  // True while the invitation is hidden from the user's page; setting it shows the pair of
  // that state (closed eye and "已隐藏", or open eye and "点击隐藏").
  bool hiddenEye() const { return hiddenEye_; }
  void setHiddenEye(bool hidden);

  void setHiddenBlock(InviteBlock block) { hiddenBlock_ = std::move(block); }
  void setSeeSelfBlock(InviteBlock block) { seeSelfBlock_ = std::move(block); }
  void setEvalutBlock(InviteBlock block) { evalutBlock_ = std::move(block); }

  void hiddenAction();
  void evaluteOrSeeAction();

  // The first evaluation's text height: `text` in the 13-point system font within the screen
  // width - 30 (line-fragment origin, font leading). The screen's row height uses it too.
  static double evaluationTextHeight(std::string_view text);

  std::shared_ptr<ui::Label> titleLabel;
  std::shared_ptr<ui::Label> launchLabel;
  std::shared_ptr<ui::Label> applyLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::Button> hiddenView;
  std::shared_ptr<ui::ImageView> eyeImageView;
  std::shared_ptr<ui::Label> hiddenLabel;
  std::shared_ptr<ui::View> seperateLineOne;
  std::shared_ptr<ui::Label> evaltUserNameLabel;
  std::shared_ptr<ui::Label> evalTimeLabel;
  std::shared_ptr<ui::Label> evalTypeLabel;
  std::shared_ptr<ui::Label> evalContentLable;
  std::shared_ptr<ui::View> seperateLineTwo;
  std::shared_ptr<ui::Label> bottomTipLable;
  std::shared_ptr<ui::View> seperateLineTree;

 private:
  void loadUI();
  void fillEvaluation(const base::Value& evaluation);
  void runBlock(const InviteBlock& block) const;

  std::unique_ptr<base::Value> data_;
  int state_ = 0;
  bool hiddenEye_ = false;
  InviteBlock hiddenBlock_;
  InviteBlock seeSelfBlock_;
  InviteBlock evalutBlock_;
};
