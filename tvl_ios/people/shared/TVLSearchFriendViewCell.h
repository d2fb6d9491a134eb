// One user in the my-friends list and in the add-friend results: avatar, name and the
// job-and-duties line of a user row ("userImg", "userName", "job", "duties"), with a one-pixel
// line along the bottom. Made by the interface file "TVLSearchFriendViewCell"
// (TVLSearchFriendViewCellFromNib), which sets the outlets and awakes it. setData fills every
// part. Main thread only.
#pragma once

#include <memory>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/views/layout_constraint.h"

class TVLSearchFriendViewCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 80;

  TVLSearchFriendViewCell();
  ~TVLSearchFriendViewCell() override;

  // The bottom line one pixel high; the avatar filling its frame, clipped.
  void awakeFromNib() override;

  const base::Value& data() const { return *data_; }
  void setData(const base::Value& data);

  // Outlets.
  std::shared_ptr<ui::ImageView> userAvatarView;
  std::shared_ptr<ui::Label> userNameLabel;
  std::shared_ptr<ui::Label> socialInfoLabel;
  std::shared_ptr<ui::LayoutConstraint> bottomLineHeight;

 private:
  std::unique_ptr<base::Value> data_;
};

// The interface file's row, at the screen's width.
std::shared_ptr<TVLSearchFriendViewCell> TVLSearchFriendViewCellFromNib();
