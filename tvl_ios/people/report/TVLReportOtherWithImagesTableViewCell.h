// The report's input row, 250 points high: up to four screenshot tiles (TVLPhotoTileGrid, add
// picture "reportOther_ImagesAdd.png", the album-only TVLReportImagePicker) above a text field
// for the reason of at most 30 characters (UTF-16 units, not bytes). The count is not checked
// while a simplified-Chinese composition is open; the next change cuts the text and a toast
// says so.
//
// The text goes to inputBlock after every change the limit lets through (not while composing)
// and when editing ends, so the owner always holds what the field shows; the owner gives a
// rebuilt row that text back with setText. The presenting screen and the delegate are held
// weakly: the screen owns the table that holds this row. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/controllers/view_controller.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"
#include "platform/ui/text/text_view.h"
#include "tvl_ios/people/report/TVLReportImagePicker.h"
#include "tvl_ios/people/shared/TVLPhotoItemCell.h"
#include "tvl_ios/people/shared/TVLPhotoList.h"
#include "tvl_ios/people/shared/TVLPhotoTileGrid.h"

class TVLReportOtherWithImagesTableViewCellDelegate {
 public:
  virtual ~TVLReportOtherWithImagesTableViewCellDelegate() = default;
  // A screenshot tile was tapped: show `images` from `index`.
  virtual void deleteImageAtIndex(long index, const std::shared_ptr<TVLPhotoList>& images) = 0;
};

// A screenshot tile.
class TVLReportOtherWithImagesItemCell : public TVLPhotoItemCell {
 public:
  using TVLPhotoItemCell::TVLPhotoItemCell;
};

class TVLReportOtherWithImagesTableViewCell : public ui::TableViewCell,
                                              public ui::TextViewDelegate {
 public:
  static constexpr long kMaximumScreenshots = 4;
  static constexpr long kTextLimit = 30;
  static constexpr double kHeight = 250;
  static constexpr const char* kPlaceholder = "亲！有谁欺负你了，截图告诉我们";

  explicit TVLReportOtherWithImagesTableViewCell(const std::string& reuseIdentifier = "");

  // Keeps the list (shared with the owner), takes its count and reloads the tiles.
  void setPictures(std::shared_ptr<TVLPhotoList> pictures);
  const std::shared_ptr<TVLPhotoList>& pictures() const { return grid_->pictures(); }
  long imageCount() const { return grid_->imageCount(); }
  // Puts `text` into the field (a rebuilt row shows what was typed before).
  void setText(const std::string& text);

  void setSuperVC(std::weak_ptr<ui::ViewController> superVC) { superVC_ = std::move(superVC); }
  void setDelegate(std::weak_ptr<TVLReportOtherWithImagesTableViewCellDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  void setSelectedImagesBlock(std::function<void()> block) {
    selectedImagesBlock_ = std::move(block);
  }
  void setInputBlock(std::function<void(const std::string& text)> block) {
    inputBlock_ = std::move(block);
  }

  const std::shared_ptr<ui::TextView>& reportContentTextView() const { return textView_; }
  const std::shared_ptr<ui::Label>& placeHolderLab() const { return placeHolderLab_; }
  const std::shared_ptr<ui::CollectionView>& collectionView() const {
    return grid_->collectionView();
  }
  // The shared picker while this row picks, else null.
  const std::shared_ptr<TVLReportImagePicker>& imagePickerView() const { return imagePickerView_; }

  std::optional<bool> textViewShouldBeginEditing(
      const std::shared_ptr<ui::TextView>& textView) override;
  std::optional<bool> textViewShouldEndEditing(
      const std::shared_ptr<ui::TextView>& textView) override;
  void textViewDidEndEditing(const std::shared_ptr<ui::TextView>& textView) override;
  void textViewDidChange(const std::shared_ptr<ui::TextView>& textView) override;

 private:
  void loadUI();
  // Hooks the grid and the field to this row, once it is shared.
  void bind();
  void addScreenshots();
  void screenshotTapped(long index);
  void updatePlaceholder();
  void handOver();

  std::shared_ptr<TVLPhotoTileGrid> grid_;
  std::shared_ptr<ui::TextView> textView_;
  std::shared_ptr<ui::Label> placeHolderLab_;
  std::weak_ptr<ui::ViewController> superVC_;
  std::weak_ptr<TVLReportOtherWithImagesTableViewCellDelegate> delegate_;
  std::function<void()> selectedImagesBlock_;
  std::function<void(const std::string&)> inputBlock_;
  std::shared_ptr<TVLReportImagePicker> imagePickerView_;
  bool bound_ = false;
};
