// The section header of the city selection grid: one title line.
#pragma once

#include <memory>

#include "platform/ui/controls/label.h"
#include "platform/ui/lists/collection_view_cell.h"

class TVLCityListCollectionViewHeadView : public ui::CollectionReusableView {
 public:
  explicit TVLCityListCollectionViewHeadView(const ui::Rect& frame);

  const std::shared_ptr<ui::Label>& title() const { return title_; }

  void didMoveToSuperview() override;

 private:
  std::shared_ptr<ui::Label> title_;
};
