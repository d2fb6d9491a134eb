// The row of one joined invitation on another user's invitations page: poster, activity, the
// multi-person badge, launcher, who signed up and when, and under them the first evaluation
// (author, time, level, text and "点击查看", which runs evalutBlock with the entry's "inviteID").
// The author's name shows in full only when the evaluation's "commentUserID" is the entry's
// "userID" (the viewed user, added by the page); any other shows its first character and "...".
// Built by the interface file "TVLParticipateViewCell" (TVLParticipateViewCellNib.h), which sets
// the outlets. Every setData sets every element and rebuilds the evaluation area, so a reused row
// keeps nothing of its previous entry. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

inline constexpr char kTVLParticipateViewCellReuseIdentifer[] =
    "TVLParticipateViewCellReuseIdentifer";

class TVLParticipateViewCell : public ui::TableViewCell {
 public:
  // The row without evaluations.
  static constexpr double kFixedHeight = 140;

  TVLParticipateViewCell();
  ~TVLParticipateViewCell() override;

  // The poster's fill and clipping, the separator's height, the badge's corners.
  void awakeFromNib() override;

  void setData(const base::Value& entry);
  const base::Value& data() const { return *data_; }

  void setEvalutBlock(std::function<void(const std::string& inviteID)> block) {
    evalutBlock_ = std::move(block);
  }
  void showMoreEval();

  // kFixedHeight for an entry without evaluations; else the first evaluation's text height
  // (13 points, screen width - 30) + 179 + 35.
  static double heightForRowWithData(const base::Value& entry);
  // The bounding rectangle of `text` in the system font of `fontSize` within `size`
  // (line-fragment origin).
  static ui::Rect sizeOfString(std::string_view text, ui::Size size, double fontSize);

  // Outlets.
  std::shared_ptr<ui::ImageView> posterImageView;
  std::shared_ptr<ui::Label> activityNameLabel;
  std::shared_ptr<ui::Label> partType;
  std::shared_ptr<ui::Label> launcherLabel;
  std::shared_ptr<ui::Label> applyLabel;
  std::shared_ptr<ui::Label> timeLabel;
  std::shared_ptr<ui::View> evaluateView;
  std::shared_ptr<ui::LayoutConstraint> evalHeight;
  std::shared_ptr<ui::View> line;
  std::shared_ptr<ui::LayoutConstraint> lineHeight;

 private:
  void buildEvaluation(const base::Value& evaluation);

  std::unique_ptr<base::Value> data_;
  std::function<void(const std::string& inviteID)> evalutBlock_;
};
