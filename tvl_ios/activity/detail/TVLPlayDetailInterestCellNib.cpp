/*
 * Builds a like row in code: a white, non-selecting cell at the main screen's width and 93 high,
 * its avatar, name, age badge, message, edit button and bottom line added to the content view. The
 * outlets are then pointed at these views, and the name-width and line-height constraints are
 * attached and kept in their outlets. awakeFromNib runs last, because it locks those outlets to
 * style the avatar and wire the taps.
 */
#include "tvl_ios/activity/detail/TVLPlayDetailInterestCellNib.h"

#include <initializer_list>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

constexpr double kLeastHeight = 93;
constexpr double kTextLeft = 70;

}  // namespace

// The avatar at the left; beside it the name with the age badge after it and, from y 36, the
// like message within the width − 115; the edit button at the right of the name's line; the
// bottom line across the text side.
std::shared_ptr<TVLPlayDetailInterestCell> TVLPlayDetailInterestCellFromNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLPlayDetailInterestCell>();
  cell->setFrame(ui::Rect(0, 0, width, kLeastHeight));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  const auto& content = cell->contentView();

  auto avatar = std::make_shared<ui::ImageView>(ui::Rect(15, 13, 45, 45));
  auto name = std::make_shared<ui::Label>(ui::Rect(kTextLeft, 13, 60, 15));
  name->setFont(ui::Font::systemFontOfSize(15));
  name->setTextColor(rgbColor(43, 43, 54));
  // 65 past the text's left edge; setData moves the badge to just after the name's width.
  auto badge = std::make_shared<TVLSexButton>(ui::Point{kTextLeft + 65, 14});
  // Width − 115 is the same width messageHeight measures in, so the measured height fits this
  // label.
  auto message = std::make_shared<ui::Label>(ui::Rect(kTextLeft, 36, width - 115, 16));
  message->setFont(ui::Font::systemFontOfSize(13));
  message->setTextColor(rgbColor(102, 102, 102));
  message->setNumberOfLines(0);
  // 34 wide at width − 44, leaving 10 points at the right; the flexible left margin keeps it at
  // the right edge when the width changes.
  auto edit = std::make_shared<ui::Button>(ui::Rect(width - 44, 6, 34, 30));
  edit->setImage(ui::Image::imageNamed("playDetail_edit"), ui::ControlStateNormal);
  edit->setAccessibilityLabel("编辑喜欢感言");
  edit->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin);
  auto line =
      std::make_shared<ui::Label>(ui::Rect(kTextLeft, kLeastHeight - 1, width - kTextLeft, 1));
  line->setBackgroundColor(rgbColor(225, 225, 225));
  line->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                            ui::ViewAutoresizingFlexibleTopMargin);
  for (const auto& view :
       std::initializer_list<std::shared_ptr<ui::View>>{avatar, name, badge, message, edit, line}) {
    content->addSubview(view);
  }
  cell->avatarImageView = avatar;
  cell->nameLabel = name;
  cell->sexBtn = badge;
  cell->contentLabel = message;
  cell->editBtn = edit;

  // Starts at the label's 60 points; setData sets it to the measured name width.
  auto nameWidth = ui::LayoutConstraint::constraintWithItem(name, ui::LayoutAttribute::Width, 60);
  // One point here; awakeFromNib sets it to one pixel.
  auto lineHeight = ui::LayoutConstraint::constraintWithItem(line, ui::LayoutAttribute::Height, 1);
  name->addConstraint(nameWidth);
  line->addConstraint(lineHeight);
  cell->nameWidth = nameWidth;
  cell->lineHeight = lineHeight;
  // Last, since awakeFromNib only acts on outlets that are already set.
  cell->awakeFromNib();
  return cell;
}
