/*
 * Builds the three filter-panel views. Each constructor styles its subview with an empty frame,
 * didMoveToSuperview adds that subview once, and layoutSubviews sizes it to the view's bounds or
 * the screen width. TVLPaintFilterChip fills a chip, and the footer forwards taps to whatever
 * block setMoreBlock last stored.
 */
#include "tvl_ios/invitation/shared/TVLInvitationFilterCollectionViews.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

TVLInvitationFilterCollectionCell::TVLInvitationFilterCollectionCell(const ui::Rect& frame)
    : ui::CollectionViewCell(frame), filterLabel(std::make_shared<ui::Label>(ui::Rect())) {
  filterLabel->setTextAlignment(ui::TextAlignment::Center);
  filterLabel->setFont(ui::Font::systemFontOfSize(14));
  // One physical pixel: on a scale-2 screen the border is 0.5 points.
  filterLabel->layer().setBorderWidth(1 / ui::Screen::mainScreen().scale());
  filterLabel->layer().setBorderColor(rgbColor(216, 216, 216));
}

void TVLPaintFilterChip(TVLInvitationFilterCollectionCell& chip, const std::string& text,
                        bool chosen, const ui::Color& chosenColor, const ui::Color& textColor) {
  chip.filterLabel->setText(text);
  chip.filterLabel->setBackgroundColor(chosen ? chosenColor : ui::Color::whiteColor());
  chip.filterLabel->setTextColor(chosen ? ui::Color::whiteColor() : textColor);
}

void TVLInvitationFilterCollectionCell::didMoveToSuperview() {
  ui::CollectionViewCell::didMoveToSuperview();
  // The flag keeps a reused cell from adding its label again each time it moves to a superview.
  if (added_) return;
  added_ = true;
  contentView()->addSubview(filterLabel);
}

void TVLInvitationFilterCollectionCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  // The label starts with an empty frame, so the chip shows nothing until layout gives it the
  // bounds.
  filterLabel->setFrame(bounds());
}

TVLInvitationFilterCollectionHeadView::TVLInvitationFilterCollectionHeadView(const ui::Rect& frame)
    : ui::CollectionReusableView(frame), title(std::make_shared<ui::Label>(ui::Rect())) {
  title->setFont(ui::Font::systemFontOfSize(14));
  title->setTextColor(rgbColor(102, 102, 102));
}

void TVLInvitationFilterCollectionHeadView::didMoveToSuperview() {
  if (added_) return;
  added_ = true;
  addSubview(title);
}

void TVLInvitationFilterCollectionHeadView::layoutSubviews() {
  // Only the height follows the view; the width comes from the screen.
  title->setFrame(ui::Rect(0, 0, TVLScreenWidth() - 24, bounds().size.height));
}

TVLInvitationFilterCollectionFooterView::TVLInvitationFilterCollectionFooterView(
    const ui::Rect& frame)
    : ui::CollectionReusableView(frame), moreBtn(std::make_shared<ui::Button>(ui::Rect())) {
  moreBtn->setTitle("更多", ui::ControlStateNormal);
  moreBtn->setTitleColor(rgbColor(43, 43, 54), ui::ControlStateNormal);
  moreBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  moreBtn->setImage(ui::Image::imageNamed("invitation_filterMore.png"), ui::ControlStateNormal);
  // The title moves left by 28 and the image right by 48, putting the chevron after the text.
  moreBtn->setTitleEdgeInsets(ui::EdgeInsets{0, -28, 0, 0});
  moreBtn->setImageEdgeInsets(ui::EdgeInsets{0, 48, 0, 0});
  // The footer owns the button, so the button's action may name it.
  moreBtn->addAction(
      [this](const std::shared_ptr<ui::Control>&) {
        // Before setMoreBlock runs, a tap does nothing.
        if (moreBlock_) moreBlock_();
      },
      ui::ControlEventTouchUpInside);
}

void TVLInvitationFilterCollectionFooterView::didMoveToSuperview() {
  if (added_) return;
  added_ = true;
  addSubview(moreBtn);
}

void TVLInvitationFilterCollectionFooterView::layoutSubviews() {
  moreBtn->setFrame(ui::Rect(0, 0, TVLScreenWidth(), bounds().size.height));
}
