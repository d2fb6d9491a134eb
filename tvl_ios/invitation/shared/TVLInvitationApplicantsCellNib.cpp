/*
 * Builds the applicant row in code in the layout of its interface file: a screen-wide cell kHeight
 * points high, each outlet created at a fixed frame and added to the content view, and four size
 * constraints created and kept on the cell. awakeFromNib runs last, once every outlet it touches
 * exists, so the returned row is ready for configWithData. Frames are fixed here; configWithData
 * and layoutSubviews later resize and move the name, guarantee, distance, time and bottom line.
 */
#include "tvl_ios/invitation/shared/TVLInvitationApplicantsCellNib.h"

#include <initializer_list>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

// Every text piece of the row uses the system font at the given size and colour.
std::shared_ptr<ui::Label> rowLabel(const ui::Rect& frame, double size, const ui::Color& color) {
  return labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
}

// Adds the constraint to `holder` and also returns it, so the cell keeps a handle whose constant
// it can change later.
std::shared_ptr<ui::LayoutConstraint> holdConstraint(ui::View& holder,
                                                     const std::shared_ptr<ui::View>& item,
                                                     ui::LayoutAttribute attribute,
                                                     double constant) {
  auto c = ui::LayoutConstraint::constraintWithItem(item, attribute, constant);
  holder.addConstraint(c);
  return c;
}

}  // namespace

// The avatar at the left; the name and the guarantee on the first line, the job line under
// them, then the distance, a short vertical line and the time; the button at the right with the
// confirmed label under it; a line along the bottom.
std::shared_ptr<TVLInvitationApplicantsCell> TVLInvitationApplicantsCellFromNib() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  double height = TVLInvitationApplicantsCell::kHeight;
  auto cell = std::make_shared<TVLInvitationApplicantsCell>();
  cell->setFrame(ui::Rect(0, 0, width, height));
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  ui::Color dark = rgbColor(43, 43, 54);
  ui::Color grey = rgbColor(136, 136, 136);

  cell->avatarImageV = std::make_shared<ui::ImageView>(ui::Rect(15, 23, 60, 60));
  cell->avatarImageV->layer().setCornerRadius(30);
  cell->avatarImageV->setClipsToBounds(true);
  cell->avatarImageV->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Starts zero wide; configWithData sets the width from the measured name.
  cell->userNameLabel = rowLabel(ui::Rect(87, 22, 0, 18), 15, dark);
  // Starts at the name's x; layoutSubviews moves it to sit after the name.
  cell->creditLabel = rowLabel(ui::Rect(87, 23, 52, 16), 11, rgbColor(251, 94, 94));
  cell->creditLabel->setTextAlignment(ui::TextAlignment::Center);
  // Ends 100 points before the right edge, leaving the button column free: on a 375-point screen
  // it is 188 wide.
  cell->socialLabel = rowLabel(ui::Rect(87, 46, width - 187, 15), 12, grey);
  cell->distanceLabel = rowLabel(ui::Rect(87, 68, 0, 15), 12, grey);
  cell->verticalLine = std::make_shared<ui::View>(ui::Rect(87, 70, 0.5, 11));
  cell->verticalLine->setBackgroundColor(rgbColor(200, 200, 200));
  cell->timeLabel = rowLabel(ui::Rect(87, 68, 80, 15), 12, grey);
  // 65 wide at width - 80, so it ends 15 points before the right edge, the same column as the
  // confirmed label below it.
  cell->confirmBtn = std::make_shared<ui::Button>(ui::Rect(width - 80, 30, 65, 30));
  cell->confirmBtn->titleLabel()->setFont(ui::Font::systemFontOfSize(14));
  // White titles in both states, because showState writes the same content to normal and disabled.
  cell->confirmBtn->setTitleColor(ui::Color::whiteColor(), ui::ControlStateNormal);
  cell->confirmBtn->setTitleColor(ui::Color::whiteColor(), ui::ControlStateDisabled);
  cell->confirmedLabel = rowLabel(ui::Rect(width - 80, 66, 65, 15), 12, rgbColor(70, 198, 169));
  cell->confirmedLabel->setTextAlignment(ui::TextAlignment::Center);
  cell->confirmedLabel->setText("已确认");
  // One point high and starting 15 points in; awakeFromNib sets its height constraint to one
  // device pixel.
  cell->bottomLine = std::make_shared<ui::View>(ui::Rect(15, height - 1, width - 15, 1));
  cell->bottomLine->setBackgroundColor(rgbColor(230, 230, 230));
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->avatarImageV, cell->userNameLabel, cell->creditLabel, cell->socialLabel,
           cell->distanceLabel, cell->verticalLine, cell->timeLabel, cell->confirmBtn,
           cell->confirmedLabel, cell->bottomLine}) {
    cell->contentView()->addSubview(view);
  }
  // The constraints are added to the cell itself, not to its content view.
  ui::View& c = *cell;
  cell->nameWidth = holdConstraint(c, cell->userNameLabel, ui::LayoutAttribute::Width, 0);
  cell->distanceWidth = holdConstraint(c, cell->distanceLabel, ui::LayoutAttribute::Width, 0);
  cell->bottomLineHeight = holdConstraint(c, cell->bottomLine, ui::LayoutAttribute::Height, 1);
  cell->verticalLineWidth = holdConstraint(c, cell->verticalLine, ui::LayoutAttribute::Width, 0.5);
  // Last, because awakeFromNib returns early without the avatar and uses the button and
  // constraints created above; its shared_from_this works because the cell is already held by a
  // shared_ptr.
  cell->awakeFromNib();
  return cell;
}
