// A row of the tribe list, 80 points high: the tribe's avatar (aspect fill, clipped), its name, a
// count label the list leaves empty, and a bottom line one device pixel high. Dequeued under
// kTVLTribeListViewCellReuseIdentifer. Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"
#include "platform/ui/lists/table_view_cell.h"

inline constexpr const char* kTVLTribeListViewCellReuseIdentifer =
    "kTVLTribeListViewCellReuseIdentifer";

class TVLTribeListViewCell : public ui::TableViewCell {
 public:
  static constexpr double kHeight = 80;

  // A row with its parts, `width` points wide.
  static std::shared_ptr<TVLTribeListViewCell> fromNib(double width);
  TVLTribeListViewCell();

  const std::shared_ptr<ui::ImageView>& tribeImageView() const { return tribeImageView_; }
  const std::shared_ptr<ui::Label>& tribeNameLabel() const { return tribeNameLabel_; }
  const std::shared_ptr<ui::Label>& tribeNumLabel() const { return tribeNumLabel_; }
  // The bottom line; its height is singleLineHeight().
  const std::shared_ptr<ui::View>& singleLine() const { return singleLine_; }
  double singleLineHeight() const { return singleLineHeight_; }

  void layoutSubviews() override;

 private:
  // What waking from the nib does: aspect fill with clipping, a one-pixel line.
  void awakeFromNib();

  std::shared_ptr<ui::ImageView> tribeImageView_;
  std::shared_ptr<ui::Label> tribeNameLabel_;
  std::shared_ptr<ui::Label> tribeNumLabel_;
  std::shared_ptr<ui::View> singleLine_;
  double singleLineHeight_ = 1;
};
