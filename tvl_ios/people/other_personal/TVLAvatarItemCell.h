// A square tile of the profile's photo strip: one image view filling it, filled and clipped.
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/collection_view_cell.h"

class TVLAvatarItemCell : public ui::CollectionViewCell {
 public:
  explicit TVLAvatarItemCell(const ui::Rect& frame);

  const std::shared_ptr<ui::ImageView>& avatarImageView() const { return avatarImageView_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> avatarImageView_;
};
