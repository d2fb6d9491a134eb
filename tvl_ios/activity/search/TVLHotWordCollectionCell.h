// One hot word of activity search: a bordered button filling the cell, which takes the tap
// itself (the button has no user interaction). Main thread only.
#pragma once

#include <memory>

#include "platform/ui/controls/button.h"
#include "platform/ui/lists/collection_view_cell.h"

inline constexpr const char* kHotWordCollectionCellReuseIdentifer =
    "kHotWordCollectionCellReuseIdentifer";

class TVLHotWordCollectionCell : public ui::CollectionViewCell {
 public:
  TVLHotWordCollectionCell();
  explicit TVLHotWordCollectionCell(const ui::Rect& frame);

  const std::shared_ptr<ui::Button>& hotWordBtn();

  // The button follows the content view's frame.
  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Button> hotWordBtn_;
};
