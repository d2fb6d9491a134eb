// A city of the city selection grid: the name in a bordered box, 12 points in from the cell's
// left edge, so the cells' left margins make the gaps between the columns. The box starts
// plain (white, grey text); the screen colours every filled cell.
#pragma once

#include <memory>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/collection_view_cell.h"

class TVLCityListCollectionViewCell : public ui::CollectionViewCell {
 public:
  explicit TVLCityListCollectionViewCell(const ui::Rect& frame);

  const std::shared_ptr<ui::Label>& cityNameLabel() const { return cityNameLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ui::Label> cityNameLabel_;
};
