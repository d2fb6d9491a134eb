// The profile editor's avatar row: the title "头像" and the avatar picture at the right. A tap on
// the picture (nothing else in the row) runs uploadPhotoBlock. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

class TVLPersonalInfoAvatarCell : public ui::TableViewCell {
 public:
  explicit TVLPersonalInfoAvatarCell(const std::string& reuseIdentifier = "");

  const std::shared_ptr<ui::Label>& tagLabel() const { return tagLabel_; }
  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  void setUploadPhotoBlock(std::function<void()> block) { *uploadPhotoBlock_ = std::move(block); }

  void uploadAvatar();
  // Centres the title and the picture vertically.
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> tagLabel_;
  std::shared_ptr<ui::ImageView> avatarImageView_;
  // Shared with the picture's tap, which may outlive the row.
  std::shared_ptr<std::function<void()>> uploadPhotoBlock_;
};
