/*
 * Builds one image view at the cell's frame size, filled and clipped to the tile, and refits it to
 * the content view's bounds on every layout, so a resized tile stays fully covered.
 */
#include "tvl_ios/people/other_personal/TVLAvatarItemCell.h"

TVLAvatarItemCell::TVLAvatarItemCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame),
      avatarImageView_(
          std::make_shared<ui::ImageView>(ui::Rect(0, 0, frame.width(), frame.height()))) {
  avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView_->setClipsToBounds(true);
  contentView()->addSubview(avatarImageView_);
}

void TVLAvatarItemCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  avatarImageView_->setFrame(contentView()->bounds());
}
