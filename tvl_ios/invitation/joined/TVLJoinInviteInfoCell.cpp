/*
 * Builds the joined invitation's summary row in code behind nib-style entry points. infoRow makes
 * a full-width cell with a red type badge, the launcher beside it, and captioned sign-up and time
 * lines under them. The nib functions wrap that cell, and configWithData then sets its four value
 * labels. awakeFromNib needs typeLable to exist, and infoRow calls it last.
 */
#include "tvl_ios/invitation/joined/TVLJoinInviteInfoCell.h"

#include <initializer_list>

#include "platform/ui/app/screen.h"
#include "platform/ui/text/font.h"
#include "tvl_ios/invitation/joined/TVLJoinedRowText.h"
#include "tvl_ios/ui/views/RGBColor.h"
#include "tvl_ios/ui/views/UILabel+Helper.h"

TVLJoinInviteInfoCell::TVLJoinInviteInfoCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLJoinInviteInfoCell) {}

TVLJoinInviteInfoCell::~TVLJoinInviteInfoCell() = default;

void TVLJoinInviteInfoCell::awakeFromNib() {
  // Rounds the badge; clipping makes its red background follow the rounded corners.
  typeLable->layer().setCornerRadius(6);
  typeLable->setClipsToBounds(true);
}

void TVLJoinInviteInfoCell::configWithData(const base::Value& info) {
  // The captions stay fixed; only these four value labels change with each configure.
  typeLable->setText(TVLEntryText(info, "type"));
  launchUserLabel->setText(TVLEntryText(info, "launchUser"));
  namesLabel->setText(TVLEntryText(info, "names"));
  inviteTimeLabel->setText(TVLEntryText(info, "inviteTime"));
}

namespace {

// The type badge at the top left with the launcher beside it; the sign-ups and the time under
// them, each after its grey caption.
std::shared_ptr<TVLJoinInviteInfoCell> infoRow() {
  double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = std::make_shared<TVLJoinInviteInfoCell>();
  // The cell is sized to the screen width and row height before the labels, whose widths are
  // derived from that same width.
  cell->setFrame(ui::Rect(0, 0, width, TVLJoinInviteInfoCell::kRowHeight));
  cell->layoutIfNeeded();
  cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
  ui::Color dark = rgbColor(43, 43, 54);
  ui::Color grey = rgbColor(174, 174, 174);
  auto label = [](const ui::Rect& frame, double size, const ui::Color& color) {
    return labelWithFrame(frame, ui::Font::systemFontOfSize(size), color);
  };
  cell->typeLable = label(ui::Rect(15, 14, 64, 20), 12, ui::Color::whiteColor());
  cell->typeLable->setTextAlignment(ui::TextAlignment::Center);
  cell->typeLable->setBackgroundColor(rgbColor(251, 94, 94));
  // The launcher starts 10 after the 64-wide badge at 15 and keeps 15 on the right: 15 + 64 + 10 =
  // 89, width - 89 - 15.
  cell->launchUserLabel = label(ui::Rect(89, 14, width - 104, 20), 15, dark);
  auto namesCaption = label(ui::Rect(15, 44, 45, 18), 13, grey);
  namesCaption->setText("报名：");
  // Values start after the 45-wide captions placed at 15, leaving 15 on the right: width - 60 -
  // 15.
  cell->namesLabel = label(ui::Rect(60, 44, width - 75, 18), 13, dark);
  auto timeCaption = label(ui::Rect(15, 68, 45, 18), 13, grey);
  timeCaption->setText("时间：");
  cell->inviteTimeLabel = label(ui::Rect(60, 68, width - 75, 18), 13, dark);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{
           cell->typeLable, cell->launchUserLabel, namesCaption, cell->namesLabel, timeCaption,
           cell->inviteTimeLabel}) {
    cell->contentView()->addSubview(view);
  }
  // Called by hand because the cell does not come from a nib; it has to follow the labels'
  // creation, since it uses typeLable.
  cell->awakeFromNib();
  return cell;
}

}  // namespace

// Always a one-element list, with a new row on each call.
std::vector<std::shared_ptr<ui::View>> TVLJoinInviteInfoCellNib() {
  return {infoRow()};
}

std::shared_ptr<TVLJoinInviteInfoCell> TVLJoinInviteInfoCellFromNib() {
  // The first and only element is the TVLJoinInviteInfoCell made by infoRow, so the static cast
  // matches its real type.
  return std::static_pointer_cast<TVLJoinInviteInfoCell>(TVLJoinInviteInfoCellNib().front());
}
