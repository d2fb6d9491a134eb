// One blacklisted person: avatar, name, the job-and-duties line of a user row and the remove
// button "移除", with a one-pixel line along the bottom. The button runs removeBlackList (nothing
// while it is unset). Made by the interface file "TVLBlackListCell" (TVLBlackListCellFromNib),
// which sets the outlets and awakes it. setData fills every part. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

class TVLBlackListCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 80;

  TVLBlackListCell();
  ~TVLBlackListCell() override;

  // The bottom line one pixel high, the avatar filling and clipped, the button rounded.
  void awakeFromNib() override;

  const base::Value& data() const { return *data_; }
  void setData(const base::Value& data);

  const std::function<void()>& removeBlackList() const { return removeBlackList_; }
  void setRemoveBlackList(std::function<void()> block) { removeBlackList_ = std::move(block); }
  // The remove button's action.
  void removeAction();

  // Outlets.
  std::shared_ptr<ui::ImageView> avatarImgView;
  std::shared_ptr<ui::Label> userNameLabel;
  std::shared_ptr<ui::Label> socialInfoLabel;
  std::shared_ptr<ui::LayoutConstraint> singleLineHeight;
  std::shared_ptr<ui::Button> removeBtn;

 private:
  std::unique_ptr<base::Value> data_;
  std::function<void()> removeBlackList_;
};

// The interface file's row, at the screen's width.
std::shared_ptr<TVLBlackListCell> TVLBlackListCellFromNib();
