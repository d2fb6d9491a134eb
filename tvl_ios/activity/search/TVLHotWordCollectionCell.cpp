/*
 * Builds the hot-word cell's button lazily: the first call to hotWordBtn() styles it, sizes it to
 * the content view and adds it there. layoutSubviews resizes it on every layout pass, so the
 * cell's own tap handling stays in charge.
 */
#include "tvl_ios/activity/search/TVLHotWordCollectionCell.h"

#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLHotWordCollectionCell::TVLHotWordCollectionCell() : TVLHotWordCollectionCell(ui::Rect()) {}

TVLHotWordCollectionCell::TVLHotWordCollectionCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame) {}

// Made only once, while hotWordBtn_ is still null; later calls return the same button, so callers
// can set its title on every reuse.
const std::shared_ptr<ui::Button>& TVLHotWordCollectionCell::hotWordBtn() {
  if (!hotWordBtn_) {
    hotWordBtn_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    hotWordBtn_->layer().setBorderWidth(1);
    hotWordBtn_->layer().setBorderColor(rgbColor(225, 225, 225));
    hotWordBtn_->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
    hotWordBtn_->setTitleColor(ui::Color::blackColor(), ui::ControlStateNormal);
    // With interaction off, touches pass through the button to the cell, so the collection view's
    // item selection still fires.
    hotWordBtn_->setUserInteractionEnabled(false);
    hotWordBtn_->setFrame(contentView()->frame());
    contentView()->addSubview(hotWordBtn_);
  }
  return hotWordBtn_;
}

void TVLHotWordCollectionCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  // The frame is reapplied here because the content view may change size after the button was
  // first made.
  hotWordBtn()->setFrame(contentView()->frame());
}
