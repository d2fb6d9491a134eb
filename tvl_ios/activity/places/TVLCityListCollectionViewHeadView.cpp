#include "tvl_ios/activity/places/TVLCityListCollectionViewHeadView.h"

#include "platform/ui/app/screen.h"

TVLCityListCollectionViewHeadView::TVLCityListCollectionViewHeadView(const ui::Rect& frame)
    : ui::CollectionReusableView(frame),
      title_(std::make_shared<ui::Label>(
          ui::Rect(12, 5, ui::Screen::mainScreen().bounds().width() - 24, 40))) {
  title_->setFont(ui::Font::systemFontOfSize(14));
  title_->setTextColor(ui::Color::blackColor());
  title_->setBackgroundColor(ui::Color::clearColor());
}

void TVLCityListCollectionViewHeadView::didMoveToSuperview() {
  // The title joins once the view is shared; the collection view adds it before it shows.
  if (!title_->superview()) addSubview(title_);
}
