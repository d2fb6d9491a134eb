// The row of one user the server recommends on the friends tab: avatar, name, the
// "job · duties" line, the "共同朋友" / "共同兴趣" tag and the relation button (see
// TVLRelationCode.h). A touch on an active button hands (user id, relation code) to addBlock.
// Built by the interface file TVLFriendRecommendCellFromNib() (TVLFriendRowNibs.h), 80
// points high. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

class TVLFriendRecommendCell : public ui::TableViewCell {
 public:
  using AddBlock = std::function<void(const std::string& userID, long weight)>;
  static constexpr double kHeight = 80;

  TVLFriendRecommendCell();
  ~TVLFriendRecommendCell() override;

  // The one-pixel line, the avatar's fill, the framed button and tag.
  void awakeFromNib() override;

  // Keeps `row` and fills the row from it.
  void setData(const base::Value& row);
  const base::Value& data() const { return *data_; }
  long weight() const { return weight_; }
  void setAddBlock(AddBlock block) { addBlock_ = std::move(block); }

  // The button's touch: the row's user id (as sent) and its code to addBlock.
  void addBtnAction();

  // Outlets.
  std::shared_ptr<ui::ImageView> avatarImageView;
  std::shared_ptr<ui::Label> userNameLabel;
  std::shared_ptr<ui::Label> socialInfoLabel;
  std::shared_ptr<ui::Button> addBtn;
  std::shared_ptr<ui::Label> comFriendLabel;
  std::weak_ptr<ui::LayoutConstraint> singleLineHeight;

 private:
  std::unique_ptr<base::Value> data_;
  long weight_ = 0;
  AddBlock addBlock_;
  ui::Color activeTitleColor_;
};
