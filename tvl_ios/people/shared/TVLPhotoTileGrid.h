// The grid of square photo tiles shared by the profile's photo strip and the report's input
// row: four tiles of side (W - 50) / 4 a row, 10 points apart, at (10, 15) in its cell; the
// photos of the shared list, then an add tile while the list is below the maximum. The add
// tile is the one at the list's count; a tap on it runs the add action, a tap on a photo the
// photo action with its index. The owning cell holds the grid (it is the grid view's data
// source and delegate, held weakly there). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/lists/collection_view.h"
#include "platform/ui/lists/collection_view_delegate.h"
#include "tvl_ios/people/shared/TVLPhotoItemCell.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"

class TVLPhotoTileGrid : public ui::CollectionViewDataSource,
                         public ui::CollectionViewDelegate,
                         public std::enable_shared_from_this<TVLPhotoTileGrid> {
 public:
  static constexpr const char* kItemReuseIdentifier = "itemCell";

  // Tiles are of class `Tile` (a TVLPhotoItemCell).
  template <class Tile>
  static std::shared_ptr<TVLPhotoTileGrid> create(long maximum, std::string addImageName) {
    auto grid =
        std::shared_ptr<TVLPhotoTileGrid>(new TVLPhotoTileGrid(maximum, std::move(addImageName)));
    grid->build();
    grid->collectionView_->registerClass<Tile>(kItemReuseIdentifier);
    return grid;
  }

  const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }
  long maximum() const { return maximum_; }
  const std::string& addImageName() const { return addImageName_; }

  // Keeps the list, takes its count, sizes the grid and reloads it.
  void setPictures(std::shared_ptr<TVLPhotoList> pictures);
  const std::shared_ptr<TVLPhotoList>& pictures() const { return pictures_; }
  // The list's count when it was last set.
  long imageCount() const { return imageCount_; }
  // How many photos a pick may still add.
  long remaining() const { return maximum_ - imageCount_; }

  void setAddAction(std::function<void()> action) { addAction_ = std::move(action); }
  void setPhotoAction(std::function<void(long index)> action) { photoAction_ = std::move(action); }

  long numberOfItemsInSection(const std::shared_ptr<ui::CollectionView>& collectionView,
                              long section) override;
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(
      const std::shared_ptr<ui::CollectionView>& collectionView,
      const ui::IndexPath& indexPath) override;
  void didSelectItemAtIndexPath(const std::shared_ptr<ui::CollectionView>& collectionView,
                                const ui::IndexPath& indexPath) override;

 private:
  TVLPhotoTileGrid(long maximum, std::string addImageName)
      : maximum_(maximum), addImageName_(std::move(addImageName)) {}
  void build();
  long count() const { return pictures_ ? static_cast<long>(pictures_->count()) : 0; }

  long maximum_;
  std::string addImageName_;
  std::shared_ptr<TVLPhotoList> pictures_;
  long imageCount_ = 0;
  std::function<void()> addAction_;
  std::function<void(long)> photoAction_;
  std::shared_ptr<ui::CollectionView> collectionView_;
};
