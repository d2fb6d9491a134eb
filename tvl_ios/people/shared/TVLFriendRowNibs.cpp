/*
 * Builds the friend rows in code in place of interface files. Each factory makes a white row at
 * the screen's width through blankRow, creates its outlets with fixed frames and adds them to the
 * content view. It then attaches the foot line whose height constraint the row keeps and sets the
 * reuse identifier. awakeFromNib is called last, because it reads and styles the outlets set
 * before it.
 */
#include "tvl_ios/people/shared/TVLFriendRowNibs.h"

#include <string>

#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/TVLScreenSize.h"

namespace {

// A row of `height` at the screen's width, white, its content view already that size so the
// parts' autoresizing starts from it.
template <class Cell>
std::shared_ptr<Cell> blankRow(double height) {
  auto cell = std::make_shared<Cell>();
  cell->setFrame(ui::Rect(0, 0, TVLScreenWidth(), height));
  // Lays the row out once so its content view takes the new frame; footLine reads the content
  // view's height from it.
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  return cell;
}

std::shared_ptr<ui::Label> label(const ui::Rect& frame, double fontSize, const ui::Color& colour) {
  auto label = std::make_shared<ui::Label>(frame);
  label->setFont(ui::Font::systemFontOfSize(fontSize));
  label->setTextColor(colour);
  return label;
}

// The separator at the foot of `cell`, from `left` to the right edge; its height is the
// returned constraint, which the row sets to one pixel when it awakes.
std::shared_ptr<ui::LayoutConstraint> footLine(ui::TableViewCell& cell, double left,
                                               std::shared_ptr<ui::View>* lineOut = nullptr) {
  const auto& content = cell.contentView();
  double height = content->bounds().height();
  // Example: for an 80-point row with left 15 on a 375-point screen, the line has y 79 and width
  // 360 and ends at the right edge.
  auto line = std::make_shared<ui::View>(ui::Rect(left, height - 1, TVLScreenWidth() - left, 1));
  line->setBackgroundColor(rgbColor(225, 225, 225));
  line->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                            ui::ViewAutoresizingFlexibleTopMargin);
  content->addSubview(line);
  auto lineHeight = ui::LayoutConstraint::constraintWithItem(line, ui::LayoutAttribute::Height, 1);
  line->addConstraint(lineHeight);
  content->addConstraint(
      ui::LayoutConstraint::constraintWithItem(line, ui::LayoutAttribute::Bottom, 0));
  // lineOut is left alone when null; only the entry row asks for its line.
  if (lineOut) *lineOut = line;
  // The rows keep this in a weak_ptr, so it stays reachable only while some other owner holds it.
  return lineHeight;
}

std::shared_ptr<ui::ImageView> avatar() {
  auto view = std::make_shared<ui::ImageView>(ui::Rect(15, 15, 50, 50));
  // A radius of 25 is half the 50-point side, so the avatar is a circle; at y 15 it is centred in
  // an 80-point row.
  view->layer().setCornerRadius(25);
  return view;
}

// The relation button at the right of a user row, its title red until the code says otherwise.
std::shared_ptr<ui::Button> relationButton(double y) {
  // x is the screen width minus 85 and the width is 70, which leaves a 15-point right margin; on a
  // 375-point screen x is 290. The flexible left margin keeps the button at the right when the
  // width changes.
  auto button = std::make_shared<ui::Button>(ui::Rect(TVLScreenWidth() - 85, y, 70, 28));
  button->titleLabel()->setFont(ui::Font::systemFontOfSize(13));
  button->setTitleColor(rgbColor(251, 94, 94), ui::ControlStateNormal);
  button->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin);
  return button;
}

const ui::Color kNameColour = rgbColor(43, 43, 54);
const ui::Color kGrey = rgbColor(136, 136, 136);

}  // namespace

std::shared_ptr<TVLFriendRecommendCell> TVLFriendRecommendCellFromNib() {
  auto cell = blankRow<TVLFriendRecommendCell>(TVLFriendRecommendCell::kHeight);
  const auto& content = cell->contentView();
  // 75 is the avatar's 15 + 50 plus a 10-point gap, and 95 leaves room for the button. On a
  // 375-point screen the text is 205 wide and ends at 280, 10 points before the button at 290.
  const double textWidth = TVLScreenWidth() - 75 - 95;
  cell->avatarImageView = avatar();
  cell->userNameLabel = label(ui::Rect(75, 13, textWidth, 20), 15, kNameColour);
  cell->socialInfoLabel = label(ui::Rect(75, 35, textWidth, 16), 12, kGrey);
  cell->comFriendLabel = label(ui::Rect(75, 55, 52, 15), 10, rgbColor(251, 94, 94));
  cell->comFriendLabel->setTextAlignment(ui::TextAlignment::Center);
  // y 26 centres the 28-point button in the 80-point row: (80 - 28) / 2.
  cell->addBtn = relationButton(26);
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(cell->avatarImageView),
        std::static_pointer_cast<ui::View>(cell->userNameLabel),
        std::static_pointer_cast<ui::View>(cell->socialInfoLabel),
        std::static_pointer_cast<ui::View>(cell->comFriendLabel),
        std::static_pointer_cast<ui::View>(cell->addBtn)}) {
    content->addSubview(part);
  }
  cell->singleLineHeight = footLine(*cell, 15);
  cell->setReuseIdentifier("TVLFriendRecommendCellReuseIdentifer");
  // This comes last because awakeFromNib reads addBtn's title colour and the singleLineHeight
  // constraint set above.
  cell->awakeFromNib();
  return cell;
}

std::shared_ptr<TVLNewFriendListCell> TVLNewFriendListCellFromNib() {
  auto cell = blankRow<TVLNewFriendListCell>(TVLNewFriendListCell::kHeight);
  const auto& content = cell->contentView();
  // 115 leaves room for the button and the countdown label at the right. On a 375-point screen the
  // text is 185 wide and ends at 260, where the countdown label begins.
  const double textWidth = TVLScreenWidth() - 75 - 115;
  cell->avatarImageView = avatar();
  cell->userNameLabel = label(ui::Rect(75, 12, textWidth, 20), 15, kNameColour);
  cell->socialInfoLabel = label(ui::Rect(75, 34, textWidth, 16), 12, kGrey);
  cell->recommendLabel = label(ui::Rect(75, 53, textWidth + 20, 15), 11, kGrey);
  // y 14 puts the button in the upper half of the row, above the countdown label at y 50.
  cell->addBtn = relationButton(14);
  cell->restTimeLabel =
      label(ui::Rect(TVLScreenWidth() - 115, 50, 100, 15), 11, rgbColor(251, 94, 94));
  cell->restTimeLabel->setTextAlignment(ui::TextAlignment::Right);
  cell->restTimeLabel->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin);
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(cell->avatarImageView),
        std::static_pointer_cast<ui::View>(cell->userNameLabel),
        std::static_pointer_cast<ui::View>(cell->socialInfoLabel),
        std::static_pointer_cast<ui::View>(cell->recommendLabel),
        std::static_pointer_cast<ui::View>(cell->addBtn),
        std::static_pointer_cast<ui::View>(cell->restTimeLabel)}) {
    content->addSubview(part);
  }
  cell->bottomLineHeight = footLine(*cell, 15);
  cell->setReuseIdentifier("kTVLNewFriendListCellReuseIdentifer");
  cell->awakeFromNib();
  return cell;
}

std::shared_ptr<TVLFriendEnterCell> TVLFriendEnterCellFromNib() {
  auto cell = blankRow<TVLFriendEnterCell>(TVLFriendEnterCell::kHeight);
  const auto& content = cell->contentView();
  const double width = TVLScreenWidth();
  // The 30-point icon at y 12.5 is centred in the 55-point row: (55 - 30) / 2. The title and count
  // labels at 17.5 centre their 20 points the same way.
  cell->groupIcon = std::make_shared<ui::ImageView>(ui::Rect(15, 12.5, 30, 30));
  cell->groupIcon->setContentMode(ui::ContentMode::ScaleAspectFit);
  cell->groupTitle = label(ui::Rect(60, 17.5, 150, 20), 15, kNameColour);
  cell->numLabel = label(ui::Rect(width - 115, 17.5, 100, 20), 14, kGrey);
  cell->numLabel->setTextAlignment(ui::TextAlignment::Right);
  cell->numLabel->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin);
  // The 14-point badge at y 20.5 is centred as well and sits 15 points from the right edge; the
  // entry row rounds it in awakeFromNib.
  cell->numNewLabel = label(ui::Rect(width - 45, 20.5, 30, 14), 10, ui::Color::whiteColor());
  cell->numNewLabel->setTextAlignment(ui::TextAlignment::Center);
  cell->numNewLabel->setBackgroundColor(rgbColor(251, 94, 94));
  cell->numNewLabel->setAutoresizingMask(ui::ViewAutoresizingFlexibleLeftMargin);
  for (const std::shared_ptr<ui::View>& part :
       {std::static_pointer_cast<ui::View>(cell->groupIcon),
        std::static_pointer_cast<ui::View>(cell->groupTitle),
        std::static_pointer_cast<ui::View>(cell->numLabel),
        std::static_pointer_cast<ui::View>(cell->numNewLabel)}) {
    content->addSubview(part);
  }
  // Starting at 60 lines the separator up with the title; the line view itself is also kept in
  // cell->line.
  cell->singleLineHeight = footLine(*cell, 60, &cell->line);
  cell->setReuseIdentifier("TVLFriendEnterCellReuseIdentifer");
  cell->awakeFromNib();
  return cell;
}

std::shared_ptr<TVLFriendRecommdTitleCell> TVLFriendRecommdTitleCellFromNib() {
  auto cell = blankRow<TVLFriendRecommdTitleCell>(TVLFriendRecommdTitleCell::kHeight);
  const auto& content = cell->contentView();
  // Only msgLabel's text is fixed here; timeLabel gets no text, and awakeFromNib hides it.
  cell->msgLabel = label(ui::Rect(15, 15, 200, 20), 14, kGrey);
  cell->msgLabel->setText("你可能认识的人");
  cell->timeLabel = label(ui::Rect(TVLScreenWidth() - 115, 15, 100, 20), 12, kGrey);
  cell->timeLabel->setTextAlignment(ui::TextAlignment::Right);
  content->addSubview(cell->msgLabel);
  content->addSubview(cell->timeLabel);
  // With left 0, the heading's line spans the whole width.
  cell->singleLineHeight = footLine(*cell, 0);
  cell->setReuseIdentifier("TVLFriendRecommdTitleCellReuseIdentifer");
  cell->awakeFromNib();
  return cell;
}

std::shared_ptr<TVLCreatCircleCell> TVLCreatCircleCellFromNib() {
  auto cell = blankRow<TVLCreatCircleCell>(TVLCreatCircleCell::kHeight);
  const auto& content = cell->contentView();
  // The 22-point picture at y 11.5 and the 20-point text at 12.5 are both centred in the 45-point
  // row. The text's width of screen - 62 ends 15 points from the right edge.
  auto picture = std::make_shared<ui::ImageView>(ui::Rect(15, 11.5, 22, 22));
  picture->setImage(ui::Image::imageNamed("friend_importContacts"));
  auto text = label(ui::Rect(47, 12.5, TVLScreenWidth() - 62, 20), 14, rgbColor(251, 94, 94));
  text->setText("导入通讯录，找到更多朋友");
  content->addSubview(picture);
  content->addSubview(text);
  // This row adds no foot line, so it has no constraint to keep.
  cell->setReuseIdentifier("TVLCreatCircleCellReuseIdentifer");
  cell->awakeFromNib();
  return cell;
}
