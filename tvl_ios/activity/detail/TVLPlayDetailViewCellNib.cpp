/*
 * Builds a launch row in code: a white, non-selecting cell at the main screen's width and 93 high.
 * The avatar, name, age badge, star sign, job line, invitation text and bottom line are added to
 * the content view. The name-width, text-height and line-height constraints are attached to their
 * views and kept in the weak outlets. awakeFromNib runs last; it needs posterImageView set and
 * adds the credit label and icon to the content view.
 */
#include "tvl_ios/activity/detail/TVLPlayDetailViewCellNib.h"

#include <initializer_list>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kPlayDetailViewCellNibLeastHeight = 93;
constexpr double kPlayDetailViewCellNibTextLeft = 70;

// Makes a label with the system font of `fontSize` and the given text colour.
std::shared_ptr<ui::Label> label(const ui::Rect& frame, double fontSize, const ui::Color& colour) {
  auto made = std::make_shared<ui::Label>(frame);
  made->setFont(ui::Font::systemFontOfSize(fontSize));
  made->setTextColor(colour);
  return made;
}

}  // namespace

// The avatar at the left; beside it the name, the job line and, from y 58, the invitation's
// text (as high as its constraint says); the bottom line under the text side.
std::shared_ptr<TVLPlayDetailViewCell> TVLPlayDetailViewCellFromNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLPlayDetailViewCell>();
  cell->setFrame(ui::Rect(0, 0, width, kPlayDetailViewCellNibLeastHeight));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto& content = cell->contentView();

  cell->posterImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 13, 45, 45));
  cell->nameLabel =
      label(ui::Rect(kPlayDetailViewCellNibTextLeft, 13, 60, 15), 15, rgbColor(43, 43, 54));
  // 65 past the text's left edge, where the like row also puts its badge.
  cell->sexButton =
      std::make_shared<TVLSexButton>(ui::Point{kPlayDetailViewCellNibTextLeft + 65, 14});
  // The star sign sits at x 175, right of the badge.
  cell->constellationLabel = label(ui::Rect(kPlayDetailViewCellNibTextLeft + 105, 13, 50, 15), 12,
                                   rgbColor(136, 136, 136));
  cell->distanceLabel = label(ui::Rect(kPlayDetailViewCellNibTextLeft, 36, width - 160, 14), 12,
                              rgbColor(136, 136, 136));
  // Width − 90 is the same width heightForRowWithContent measures in, and 17 is its least text
  // height.
  cell->titleLabel =
      label(ui::Rect(kPlayDetailViewCellNibTextLeft, 58, width - 90, 17), 14, rgbColor(68, 68, 68));
  cell->titleLabel->setNumberOfLines(0);
  // At y 92 (93 − 1) from the text's left edge to the right edge; the flexible top margin keeps it
  // at the bottom as the row grows.
  auto line = std::make_shared<ui::Label>(ui::Rect(kPlayDetailViewCellNibTextLeft,
                                                   kPlayDetailViewCellNibLeastHeight - 1,
                                                   width - kPlayDetailViewCellNibTextLeft, 1));
  line->setBackgroundColor(rgbColor(225, 225, 225));
  line->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                            ui::ViewAutoresizingFlexibleTopMargin);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->posterImageView, cell->nameLabel, cell->sexButton, cell->constellationLabel,
           cell->distanceLabel, cell->titleLabel, line}) {
    content->addSubview(view);
  }
  // Kept so the detail can hide this line on the last row.
  cell->lineLabel = line;

  auto nameWidth =
      ui::LayoutConstraint::constraintWithItem(cell->nameLabel, ui::LayoutAttribute::Width, 60);
  // Starts at 17; setData sets it to the measured height of "content".
  auto textHeight =
      ui::LayoutConstraint::constraintWithItem(cell->titleLabel, ui::LayoutAttribute::Height, 17);
  auto lineHeight = ui::LayoutConstraint::constraintWithItem(line, ui::LayoutAttribute::Height, 1);
  cell->nameLabel->addConstraint(nameWidth);
  cell->titleLabel->addConstraint(textHeight);
  line->addConstraint(lineHeight);
  cell->nameWidth = nameWidth;
  cell->contentHeightConstraint = textHeight;
  cell->singleLineHeight = lineHeight;
  // Last, since awakeFromNib uses posterImageView and the line-height outlet set above.
  cell->awakeFromNib();
  return cell;
}
