/*
 * Wires the row's tile grid to the row's own actions. The add tile opens a fresh picker limited to
 * the photos the grid can still take, and appends what comes back to the list before telling the
 * owner. A photo tile hands its index and the list to the delegate. Every action reaches the row
 * through a weak handle, so the grid the row owns never keeps the row alive.
 */
#include "tvl_ios/people/edit_profile/TVLShowPhotoCell.h"

// The grid has kMaximumPhotos tiles and shows the placeholder image in empty tiles.
TVLShowPhotoCell::TVLShowPhotoCell(const std::string& reuseIdentifier)
    : ui::TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier),
      grid_(TVLPhotoTileGrid::create<TVLPhotoItemCell>(kMaximumPhotos, "person_defaultPhoto.png")) {
  // The grid's collection view goes into contentView, where the table lays out its content.
  contentView()->addSubview(grid_->collectionView());
}

void TVLShowPhotoCell::setPictures(std::shared_ptr<TVLPhotoList> pictures) {
  // The actions find the row through a weak handle: it exists as a shared object by now.
  std::weak_ptr<TVLShowPhotoCell> weak =
      std::static_pointer_cast<TVLShowPhotoCell>(shared_from_this());
  // Both actions are replaced on every setPictures. The weak handle makes a tap after the row is
  // gone do nothing.
  grid_->setAddAction([weak] {
    if (auto self = weak.lock()) self->addPhotos();
  });
  grid_->setPhotoAction([weak](long index) {
    if (auto self = weak.lock()) self->photoTapped(index);
  });
  grid_->setPictures(std::move(pictures));
}

void TVLShowPhotoCell::addPhotos() {
  imagePickerView_ = TVLImagePicker::imagePicker();
  // The picker may offer only as many photos as the grid's remaining tiles.
  imagePickerView_->setMaxImageNumber(grid_->remaining());
  std::weak_ptr<TVLShowPhotoCell> weak =
      std::static_pointer_cast<TVLShowPhotoCell>(shared_from_this());
  imagePickerView_->imagePickerMulitSelectorWithSuperVC(
      superVC(), true, [weak](std::vector<std::shared_ptr<kits::PickedPhoto>> photos) {
        auto self = weak.lock();
        if (!self) return;
        // The picker is dropped first, so imagePickerView() is null again once it has answered.
        self->imagePickerView_.reset();
        // Before any setPictures there is no list, and the picked photos are discarded.
        if (self->pictures()) self->pictures()->appendPicked(photos);
        if (self->selectedImagesBlock_) self->selectedImagesBlock_();
      });
}

void TVLShowPhotoCell::photoTapped(long index) {
  // With no delegate left, a tap does nothing.
  if (auto delegate = delegate_.lock()) delegate->deleteImageAtIndex(index, pictures());
}
