/*
 * A collection cell whose single image view is created lazily on first access and refitted to the
 * content view on every layout. Both show methods cancel any pending load before setting content,
 * so a reused cell does not later receive the image of the item it showed before.
 */
#include "tvl_ios/people/shared/TVLPhotoItemCell.h"

#include "platform/kits/image_loader/web_image.h"

TVLPhotoItemCell::TVLPhotoItemCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

const std::shared_ptr<ui::ImageView>& TVLPhotoItemCell::avatarImageView() {
  // The view is made once, and later calls return the same one.
  if (!avatarImageView_) {
    avatarImageView_ = std::make_shared<ui::ImageView>(contentView()->bounds());
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImageView_->setClipsToBounds(true);
    contentView()->addSubview(avatarImageView_);
  }
  return avatarImageView_;
}

void TVLPhotoItemCell::showEntry(const TVLPhotoListEntry& entry) {
  const auto& imageView = avatarImageView();
  kits::cancelCurrentImageLoad(*imageView);
  // Address entries load over a placeholder; every other kind is set from tileImage, which may be
  // null.
  if (entry.kind() == TVLPhotoKind::kAddress) {
    kits::setImageWithURL(imageView, entry.address(),
                          ui::Image::imageNamed("personal_defaut_avatar.png"));
  } else {
    imageView->setImage(entry.tileImage());
  }
}

void TVLPhotoItemCell::showAddImage(std::shared_ptr<ui::Image> image) {
  const auto& imageView = avatarImageView();
  kits::cancelCurrentImageLoad(*imageView);
  imageView->setImage(std::move(image));
}

void TVLPhotoItemCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  // Going through the accessor creates the view if nothing has been shown yet.
  avatarImageView()->setFrame(contentView()->bounds());
}
