/*
 * Builds the activity detail's header in code: a white view at the main screen's width by 145, the
 * 95 by 125 poster at the left, and on the text side the detail button and the multi-line title in
 * the 15-point system font. The title's height constraint starts at 18 and is attached to the
 * title; awakeFromNib runs last, once every outlet it uses is set.
 */
#include "tvl_ios/activity/detail/TVLDetailHeaderViewNib.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"

namespace {

constexpr double kHeight = 145;
constexpr double kTitleTop = 10;

}  // namespace

std::shared_ptr<TVLDetailHeaderView> TVLDetailHeaderViewFromNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto header = std::make_shared<TVLDetailHeaderView>();
  header->setFrame(ui::Rect(0, 0, width, kHeight));
  header->setBackgroundColor(ui::Color::whiteColor());

  header->posterImageView = std::make_shared<ui::ImageView>(ui::Rect(10, 10, 95, 125));
  // The text side starts 10 points past the poster's right edge (10 + 95 + 10).
  double textX = 115;
  // The detail button lies under the lines (labels take no touches), so a tap anywhere on the
  // text side opens the activity's page.
  header->detailButton = std::make_shared<ui::Button>(ui::Rect(textX, 0, width - textX, kHeight));
  header->detailButton->setAccessibilityLabel("活动详情");
  header->detailButton->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth);
  // Width − 125 leaves a 10-point right margin after the 115-point start.
  header->titleLabel = std::make_shared<ui::Label>(ui::Rect(textX, kTitleTop, width - 125, 18));
  header->titleLabel->setFont(ui::Font::systemFontOfSize(15));
  header->titleLabel->setTextColor(ui::Color::blackColor());
  header->titleLabel->setNumberOfLines(0);

  header->addSubview(header->posterImageView);
  // Added after the poster and before the title, so the title lies over the button.
  header->addSubview(header->detailButton);
  header->addSubview(header->titleLabel);
  auto titleHeight =
      ui::LayoutConstraint::constraintWithItem(header->titleLabel, ui::LayoutAttribute::Height, 18);
  header->titleLabel->addConstraint(titleHeight);
  // The outlet is weak; it points at the constraint just attached to the title.
  header->titleHeight = titleHeight;
  header->awakeFromNib();
  return header;
}
