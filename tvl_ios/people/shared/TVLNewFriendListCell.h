// The row of one entry of the new-friends list: avatar, name, the "job · duties" line, the
// recommendation's source and countdown lines, and the relation button (see
// TVLRelationCode.h); a right-to-left swipe uncovers the one button its list offers. A touch on
// an active button hands (relation code, user id), in that order, to addBlock. A code without
// a row of its own (0 among them) hides the button and clears both lines. Built by
// TVLNewFriendListCellFromNib() (TVLFriendRowNibs.h), 80 points high. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/kits/swipe/swipe_table_cell.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/views/layout_constraint.h"

class TVLNewFriendListCell : public kits::SwipeTableCell {
 public:
  using AddBlock = std::function<void(long weight, const std::string& userID)>;
  static constexpr double kHeight = 80;

  TVLNewFriendListCell();
  ~TVLNewFriendListCell() override;

  // The one-pixel line, the avatar's fill, the framed button.
  void awakeFromNib() override;

  // Keeps `row` and fills the row from it.
  void setData(const base::Value& row);
  const base::Value& data() const { return *data_; }
  long weight() const { return weight_; }
  void setAddBlock(AddBlock block) { addBlock_ = std::move(block); }

  // The button's touch: the row's code and user id (as sent) to addBlock.
  void addBtnClick();

  // Outlets.
  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> userNameLabel;
  std::shared_ptr<ui::Button> addBtn;
  std::shared_ptr<ui::Label> restTimeLabel;
  std::shared_ptr<ui::Label> socialInfoLabel;
  std::shared_ptr<ui::Label> recommendLabel;
  std::weak_ptr<ui::LayoutConstraint> bottomLineHeight;

 private:
  std::unique_ptr<base::Value> data_;
  long weight_ = 0;
  AddBlock addBlock_;
  ui::Color activeTitleColor_;
};
