// One partner's evaluation on the evaluation screen: avatar, name, time, level word ("好评",
// "中评", "差评" for levels 1, 2, 3, nothing otherwise) and the text, from one evaluation
// dictionary of TVLInvitationEvaluateReformer. Built by the interface file
// "TVLEvaluationListCell" (object 0, TVLEvaluationListCellNib.h), which sets the outlets; a tap
// on the avatar runs showPersonalVCBlock. Every configure sets every element, so a reused row
// shows nothing of its previous evaluation. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

inline constexpr char kTVLEvaluteListCellReuseIdentifier[] = "kTVLEvaluteListCellReuseIdentifier";

class TVLEvaluationListCell : public ui::TableViewCell {
 public:
  // The content label is as wide as the screen less this; the rest of the row is kRowChrome
  // points high.
  static constexpr double kContentInset = 134;
  static constexpr double kRowChrome = 55;

  TVLEvaluationListCell();
  ~TVLEvaluationListCell() override;

  // The separator one pixel high, the avatar's corners and tap.
  void awakeFromNib() override;

  void configWithData(const base::Value& evaluation);
  // EvalContent (a non-text as "") in the 13-point system font at the screen width less
  // kContentInset, rounded up, at least 15, plus kRowChrome.
  static double cellHeightWithData(const base::Value& evaluation);

  void setShowPersonalVCBlock(std::function<void()> block) {
    showPersonalVCBlock_ = std::move(block);
  }

  void layoutSubviews() override;

  // Outlets.
  std::shared_ptr<ui::ImageView> headImageView;
  std::shared_ptr<ui::Label> nameLable;
  std::shared_ptr<ui::Label> timeLable;
  std::shared_ptr<ui::Label> contentLanle;
  std::shared_ptr<ui::Label> stateLable;
  std::shared_ptr<ui::View> singLine;
  std::shared_ptr<ui::LayoutConstraint> singLineHeight;

 private:
  void avatarTapped();

  std::function<void()> showPersonalVCBlock_;
};
