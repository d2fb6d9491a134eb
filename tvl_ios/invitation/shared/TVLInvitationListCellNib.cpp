#include "tvl_ios/invitation/shared/TVLInvitationListCellNib.h"

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

namespace {

std::shared_ptr<ui::Label> invitationListCellNibLabel(const ui::Rect& frame, double size,
                                                      const ui::Color& color) {
  return labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
}

// The row at the screen's width, 146 points: the launcher (avatar, name with the "多人" badge,
// distance and job line) above a half-point line, the activity below it, then the day, time
// and pay type; an 8-point grey band parts it from the next row. The credit badge comes from
// awakeFromNib.
std::shared_ptr<TVLInvitationListCell> invitationRow() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLInvitationListCell>();
  cell->setFrame(ui::Rect(0, 0, width, TVLInvitationListCell::kRowHeight));
  // The content view takes the row's size before the parts go in, so their autoresizing
  // starts from it.
  cell->layoutIfNeeded();
  cell->setBackgroundColor(ui::Color::whiteColor());
  const auto& content = cell->contentView();
  ui::Color dark = rgbColor(43, 43, 54);
  ui::Color grey = rgbColor(136, 136, 136);

  cell->avatarImageView = std::make_shared<ui::ImageView>(ui::Rect(15, 14, 44, 44));
  cell->userNameLabel = invitationListCellNibLabel(ui::Rect(69, 16, 0, 18), 15, dark);
  cell->inviteTypeLabel =
      invitationListCellNibLabel(ui::Rect(69, 18, 32, 14), 10, ui::Color::whiteColor());
  cell->inviteTypeLabel->setTextAlignment(ui::TextAlignment::Center);
  cell->inviteTypeLabel->setBackgroundColor(rgbColor(251, 94, 94));
  cell->distanceLabel = invitationListCellNibLabel(ui::Rect(69, 40, 0, 14), 11, grey);
  cell->socialInfo = invitationListCellNibLabel(ui::Rect(69, 40, width - 84, 14), 12, grey);
  cell->singleLine = std::make_shared<ui::View>(ui::Rect(15, 72, width - 30, 1));
  cell->singleLine->setBackgroundColor(rgbColor(224, 224, 224));
  cell->activityNameLabel = invitationListCellNibLabel(ui::Rect(15, 82, width - 30, 20), 16, dark);
  cell->activityDateLabel = invitationListCellNibLabel(ui::Rect(15, 110, 0, 16), 13, dark);
  cell->activityTimeLabel = invitationListCellNibLabel(ui::Rect(15, 110, 0, 16), 13, dark);
  cell->payTypeLabel =
      invitationListCellNibLabel(ui::Rect(15, 110, 0, 16), 13, rgbColor(251, 94, 94));
  auto band =
      std::make_shared<ui::View>(ui::Rect(0, TVLInvitationListCell::kRowHeight - 8, width, 8));
  band->setBackgroundColor(rgbColor(242, 242, 242));
  band->setAutoresizingMask(ui::ViewAutoresizingFlexibleWidth |
                            ui::ViewAutoresizingFlexibleTopMargin);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->avatarImageView, cell->userNameLabel, cell->inviteTypeLabel, cell->distanceLabel,
           cell->socialInfo, cell->singleLine, cell->activityNameLabel, cell->activityDateLabel,
           cell->activityTimeLabel, cell->payTypeLabel, band}) {
    content->addSubview(view);
  }

  // The cell holds the constraints, so they are applied before its own layout places the
  // labels that follow them.
  using ui::LayoutAttribute;
  auto constraint = [&](const std::shared_ptr<ui::View>& item, LayoutAttribute attribute,
                        double constant) {
    auto c = ui::LayoutConstraint::constraintWithItem(item, attribute, constant);
    cell->addConstraint(c);
    return c;
  };
  cell->nameWidth = constraint(cell->userNameLabel, LayoutAttribute::Width, 0);
  cell->distanceWidth = constraint(cell->distanceLabel, LayoutAttribute::Width, 0);
  cell->constantOne = constraint(cell->activityDateLabel, LayoutAttribute::Width, 0);
  cell->constantTwo = constraint(cell->activityTimeLabel, LayoutAttribute::Width, 0);
  cell->constantThree = constraint(cell->payTypeLabel, LayoutAttribute::Width, 0);
  cell->singleLineHeight = constraint(cell->singleLine, LayoutAttribute::Height, 1);
  cell->socialInfoLeading =
      ui::LayoutConstraint::constraintWithItem(cell->socialInfo, LayoutAttribute::Leading, 0);
  cell->socialInfoLeading->setActive(false);
  cell->awakeFromNib();
  return cell;
}

}  // namespace

std::vector<std::shared_ptr<ui::View>> TVLInvitationListCellNib() {
  return {invitationRow()};
}

std::shared_ptr<TVLInvitationListCell> TVLInvitationListCellFromNib() {
  return std::static_pointer_cast<TVLInvitationListCell>(TVLInvitationListCellNib().at(0));
}
