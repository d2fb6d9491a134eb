// A square tile of a photo grid: one image view filling it, aspect-fill and clipped.
// Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/lists/collection_view_cell.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"

class TVLPhotoItemCell : public ui::CollectionViewCell {
 public:
  explicit TVLPhotoItemCell(const ui::Rect& frame);

  const std::shared_ptr<ui::ImageView>& avatarImageView();

  // Shows `entry` by its kind: an address loads with "personal_defaut_avatar.png" meanwhile.
  void showEntry(const TVLPhotoListEntry& entry);
  // Shows the add picture `image` instead of a photo.
  void showAddImage(std::shared_ptr<ui::Image> image);

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::ImageView> avatarImageView_;
};
