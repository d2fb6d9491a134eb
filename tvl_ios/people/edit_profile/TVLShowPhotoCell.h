// The photo strip: a table row showing a photo list as a grid of up to 8 tiles
// (TVLPhotoTileGrid). The add tile opens the shared camera-and-album picker for the photos that
// may still be added; what is picked is appended to the list, then selectedImagesBlock runs
// (the owner reloads the row, which sets the list again). A photo tile asks the delegate to
// open the pager on the list. The owner gives the row tvl_photo::stripRowHeight.
//
// The presenting screen and the delegate are held weakly: the screen owns the table that holds
// this row. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/lists/table_view_cell.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"
#include "tvl_ios/people/shared/TVLPhotoTileGrid.h"
#include "tvl_ios/ui/pictures/TVLImagePicker.h"

class TVLShowPhotoCellDelegate {
 public:
  virtual ~TVLShowPhotoCellDelegate() = default;
  // A photo tile was tapped: open the pager on `images` at `index`.
  virtual void deleteImageAtIndex(long index, const std::shared_ptr<TVLPhotoList>& images) = 0;
};

class TVLShowPhotoCell : public ui::TableViewCell {
 public:
  static constexpr long kMaximumPhotos = 8;

  explicit TVLShowPhotoCell(const std::string& reuseIdentifier = "");

  // Keeps the list (shared with the owner), takes its count and reloads the grid.
  void setPictures(std::shared_ptr<TVLPhotoList> pictures);
  const std::shared_ptr<TVLPhotoList>& pictures() const { return grid_->pictures(); }
  long imageCount() const { return grid_->imageCount(); }

  void setSuperVC(std::weak_ptr<ui::ViewController> superVC) { superVC_ = std::move(superVC); }
  std::shared_ptr<ui::ViewController> superVC() const { return superVC_.lock(); }
  void setDelegate(std::weak_ptr<TVLShowPhotoCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void setSelectedImagesBlock(std::function<void()> block) {
    selectedImagesBlock_ = std::move(block);
  }

  const std::shared_ptr<ui::CollectionView>& collectionView() const {
    return grid_->collectionView();
  }
  // The shared picker while this row picks, else null.
  const std::shared_ptr<TVLImagePicker>& imagePickerView() const { return imagePickerView_; }

 private:
  void addPhotos();
  void photoTapped(long index);

  std::shared_ptr<TVLPhotoTileGrid> grid_;
  std::weak_ptr<ui::ViewController> superVC_;
  std::weak_ptr<TVLShowPhotoCellDelegate> delegate_;
  std::function<void()> selectedImagesBlock_;
  std::shared_ptr<TVLImagePicker> imagePickerView_;
};
