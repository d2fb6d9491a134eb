// One comment of the invitation detail: the author's avatar, name, the time as the server
// wrote it and the text, a reply's "回复 …：" prefix included. A swipe cell: the detail screen,
// as its swipe delegate, gives the one button it uncovers. Object 1 of the interface file
// "TVLInvitationDetail" (TVLInvitationDetailNib.h). A tap on the avatar runs
// showPersonalVCBlock. Every configure sets every element. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/layout_constraint.h"

inline constexpr char kTVLInvitationDetailCommentCellReuseIdentifier[] =
    "kTVLInvitationDetailCommentCellReuseIdentifier";

class TVLInvitationDetailCommentCell : public kits::SwipeTableCell {
 public:
  // The text wraps at the screen width less kContentInset; the rest of the row is kRowChrome
  // points high.
  static constexpr double kContentInset = 80;
  static constexpr double kRowChrome = 63;

  TVLInvitationDetailCommentCell();
  ~TVLInvitationDetailCommentCell() override;

  // The one-pixel line, the avatar's tap (once for the cell's life) and corners.
  void awakeFromNib() override;

  void configWithData(const base::Value& comment);
  const base::Value& data() const { return *data_; }

  // The height of `content` (a non-text as "") in the 13-point system font at the screen width
  // less kContentInset, rounded up, at least 15, plus kRowChrome.
  static double cellHeightForContent(const base::Value& content);

  void setShowPersonalVCBlock(std::function<void()> block) {
    showPersonalVCBlock_ = std::move(block);
  }
  void avatarClick();

  void layoutSubviews() override;

  // Outlets.
  std::shared_ptr<ui::ImageView> avatarImageV;
  std::shared_ptr<ui::Label> userNameLabel;
  std::shared_ptr<ui::Label> commentContentsLabel;
  std::shared_ptr<ui::Label> commentTimeLabel;
  std::shared_ptr<ui::View> line;
  std::shared_ptr<ui::LayoutConstraint> lineHeight;

 private:
  std::unique_ptr<base::Value> data_;
  std::function<void()> showPersonalVCBlock_;
};
