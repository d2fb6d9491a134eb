/*
 * Controls a non-scrolling collection view and acts as its data source and delegate. build sizes
 * the tiles from the screen width and must run before anything else, which create ensures.
 * setPictures takes the shared list and resizes the view's height for its count. Tile counts and
 * taps read the live list, but imageCount_ changes only in setPictures, so a list changed
 * elsewhere needs another setPictures before the height and remaining() follow it.
 */
#include "tvl_ios/people/shared/TVLPhotoTileGrid.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/lists/collection_view_flow_layout.h"
#include "tvl_ios/people/shared/TVLPhotoGeometry.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

void TVLPhotoTileGrid::build() {
  const double side = tvl_photo::tileSide(TVLScreenWidth());
  auto layout = std::make_shared<ui::CollectionViewFlowLayout>();
  layout->setScrollDirection(ui::CollectionViewScrollDirection::Vertical);
  layout->setMinimumLineSpacing(10);
  layout->setMinimumInteritemSpacing(10);
  layout->setItemSize(ui::Size{side, side});
  collectionView_ = std::make_shared<ui::CollectionView>(
      ui::Rect(10, 15, TVLScreenWidth() - 20, tvl_photo::gridHeight(0, side)), std::move(layout));
  collectionView_->setBackgroundColor(ui::Color::clearColor());
  // With scrolling off, the frame height from gridHeight must hold every row.
  collectionView_->setScrollEnabled(false);
  // weak_from_this works only once a shared_ptr owns the grid, which is why build runs from create
  // and not from the constructor.
  collectionView_->setDataSource(weak_from_this());
  collectionView_->setDelegate(weak_from_this());
}

void TVLPhotoTileGrid::setPictures(std::shared_ptr<TVLPhotoList> pictures) {
  pictures_ = std::move(pictures);
  imageCount_ = count();
  const double side = tvl_photo::tileSide(TVLScreenWidth());
  ui::Rect frame = collectionView_->frame();
  // Three photos give one row; four give 2 * side + 10. With three photos, the add tile is the
  // fourth tile of the first row.
  frame.size.height = tvl_photo::gridHeight(imageCount_, side);
  collectionView_->setFrame(frame);
  collectionView_->reloadData();
}

long TVLPhotoTileGrid::numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>&, long) {
  // For example, 3 photos of at most 9 give 4 tiles, and 9 of 9 give 9.
  return tvl_photo::tileCount(count(), maximum_);
}

std::shared_ptr<ui::CollectionViewCell> TVLPhotoTileGrid::cellForItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  auto cell =
      collectionView->dequeueReusableCellWithReuseIdentifier(kItemReuseIdentifier, indexPath);
  auto tile = std::dynamic_pointer_cast<TVLPhotoItemCell>(cell);
  // A cell of another class is returned unfilled.
  if (!tile) return cell;
  const long index = indexPath.item();
  if (tvl_photo::isAddTile(index, count(), maximum_)) {
    tile->showAddImage(ui::Image::imageNamed(addImageName_));
  } else if (index < count()) {
    tile->showEntry(*pictures_->at(static_cast<size_t>(index)));
  }
  return cell;
}

void TVLPhotoTileGrid::didSelectItemAtIndexPath(
    const std::shared_ptr<ui::CollectionView>& collectionView, const ui::IndexPath& indexPath) {
  // The tile is deselected at once, so no selection stays on it.
  collectionView->deselectItemAtIndexPath(indexPath, false);
  const long index = indexPath.item();
  if (tvl_photo::isAddTile(index, count(), maximum_)) {
    if (addAction_) addAction_();
  } else if (index < count() && photoAction_) {
    photoAction_(index);
  }
}
