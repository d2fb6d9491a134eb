/*
 * Fills the launched-invitation row from one invitation dictionary and places the labels whose
 * widths follow their text. awakeFromNib creates the credit label and coin that configWithData
 * later hands to the badge, so it has to run before the first configure. configWithData keeps the
 * record, reads each key as text, and sets every label, the poster and both badges. It then sets
 * the three width constraints from the measured text and asks for layout. layoutSubviews moves the
 * time label after the day label and the type badge after the pay label.
 */
#include "tvl_ios/invitation/joined/TVLSendInvViewCell.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/shared/TVLInvitationRowParts.h"

namespace {

// A value that is not a string, such as a number sent for "payCredit", reads as "", so every label
// gets text.
std::string textOf(const base::Value& invitation, const char* key) {
  const base::Value& value = base::member(invitation, key);
  return value.is_string() ? value.get<std::string>() : "";
}

// Measures the label's current text in its own font and rounds up, so the constraint is never
// narrower than the text; 37.2 points becomes 38.
double labelWidth(const ui::Label& label) {
  return std::ceil(
      ui::sizeWithAttributes(label.text(), {{ui::FontAttributeName, label.font()}}).width);
}

// Only x changes: y, width and height stay. With before at x 117, width 40 and a gap of 8, view
// moves to x 165.
void placeAfter(const ui::View& before, ui::View& view, double gap) {
  ui::Rect frame = view.frame();
  frame.origin.x = before.frame().origin.x + before.frame().size.width + gap;
  view.setFrame(frame);
}

}  // namespace

// data_ starts as an empty dictionary, so data() has a value before the first configure.
TVLSendInvViewCell::TVLSendInvViewCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLSendInvViewCellReuseIdentifer),
      data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLSendInvViewCell::~TVLSendInvViewCell() = default;

void TVLSendInvViewCell::awakeFromNib() {
  multiplayerLabel->layer().setCornerRadius(7);
  multiplayerLabel->setClipsToBounds(true);
  posterImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  posterImageView->setClipsToBounds(true);
  creatCreditView();
}

// Keeps the badge's two views in the cell, so each configure reuses them instead of adding more.
void TVLSendInvViewCell::creatCreditView() {
  TVLCreditBadge badge = TVLCreditBadge::create(*contentView());
  creditNumberLable = badge.creditNumberLable;
  tambletImage = badge.tambletImage;
}

double TVLSendInvViewCell::widthOfString(std::string_view text, double fontSize) {
  return TVLInvitationTextWidth(text, fontSize);
}

void TVLSendInvViewCell::configWithData(const base::Value& invitation) {
  *data_ = invitation;
  kits::setImageWithURL(posterImageView, textOf(invitation, "posterImg"),
                        ui::Image::imageNamed("invitationList_default_avatar.png"));
  std::string type = textOf(invitation, "inviteType");
  // Only the exact text "双人约会" hides the badge; any other type, even an empty one, shows the badge
  // with that text.
  bool twoPeople = type == "双人约会";
  multiplayerLabel->setHidden(twoPeople);
  multiplayerLabel->setText(twoPeople ? "" : type);
  activtityNameLabel->setText(textOf(invitation, "activityName"));
  nameLabel->setText(textOf(invitation, "userName"));
  std::string inviteTime = textOf(invitation, "inviteTime");
  timeLabel->setText(TVLInvitationClockTime(inviteTime));
  dayLabel->setText(TVLInvitationDayText(inviteTime));
  partTypeLabel->setText(textOf(invitation, "payType"));
  // A number sent as "payCredit" is not text, so it shows "0", as in the list row.
  std::string credit = TVLInvitationCreditText(textOf(invitation, "payCredit"));
  TVLCreditBadge{creditNumberLable, tambletImage}.show(credit, widthOfString(credit, 11));
  // The widths are set after the texts, so a reused row does not keep the widths of its previous
  // record.
  dayWidth->setConstant(labelWidth(*dayLabel));
  timeWidth->setConstant(labelWidth(*timeLabel));
  payTypeWidth->setConstant(labelWidth(*partTypeLabel));
  setNeedsLayout();
}

void TVLSendInvViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // A cell whose outlets were never set has nothing to place.
  if (!dayLabel) return;
  // The base layout runs first, so the day and pay labels have their current frames before the
  // others are placed after them.
  placeAfter(*dayLabel, *timeLabel, 8);
  placeAfter(*partTypeLabel, *multiplayerLabel, 8);
}
