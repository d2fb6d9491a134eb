#include "tvl_ios/activity/places/TVLCityListCollectionViewCell.h"

#include "platform/ui/app/screen.h"
#include "tvl_ios/ui/views/RGBColor.h"

TVLCityListCollectionViewCell::TVLCityListCollectionViewCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame), cityNameLabel_(std::make_shared<ui::Label>()) {
  // The plain look is given once: a layout pass comes again whenever the cell joins the grid,
  // and must not take away the colours the screen gives the current city.
  cityNameLabel_->setTextAlignment(ui::TextAlignment::Center);
  cityNameLabel_->setFont(ui::Font::systemFontOfSize(14));
  cityNameLabel_->setBackgroundColor(ui::Color::whiteColor());
  cityNameLabel_->setTextColor(rgbColor(136, 136, 136));
  cityNameLabel_->layer().setBorderColor(rgbColor(174, 174, 174));
  contentView()->addSubview(cityNameLabel_);
}

void TVLCityListCollectionViewCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  cityNameLabel_->setFrame(ui::Rect(12, 0, bounds().width() - 12, 40));
  cityNameLabel_->layer().setBorderWidth(1 / ui::Screen::mainScreen().scale());
}
