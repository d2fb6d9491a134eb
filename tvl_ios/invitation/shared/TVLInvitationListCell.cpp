/*
 * Shows one invitation record in a reusable row. configWithData keeps the record shared and fills
 * every outlet from its keys. It turns measured text widths into width-constraint constants and
 * then asks for layout. layoutSubviews uses those constants to set the labels' x positions and
 * widths by frame after the base class's layout. awakeFromNib creates the credit badge that
 * configWithData and layoutSubviews use, so it runs before either of them. An avatar tap reaches
 * the stored block through avatarClick.
 */
#include "tvl_ios/invitation/shared/TVLInvitationListCell.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/invitation/shared/TVLInvitationRowParts.h"
#include "tvl_ios/session/TVLOwnDistance.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// The string member `key`, read in place (a field may be long); "" when it is not a string.
const std::string& textOf(const base::Value& record, const char* key) {
  // A function-local static, so a non-string member can still be answered with a reference instead
  // of a temporary.
  static const std::string kNone;
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get_ref<const std::string&>() : kNone;
}

// The gaps the row keeps after the name, the day and the time.
constexpr double kBadgeGap = 5;
constexpr double kBottomGap = 8;

// Keeps the view's y and size and sets only its x. Example: a `before` view at x 69 and 40 wide,
// with a gap of 5, puts `view` at x 114.
void placeAfter(const ui::View& before, ui::View& view, double gap) {
  ui::Rect frame = view.frame();
  frame.origin.x = before.frame().origin.x + before.frame().size.width + gap;
  view.setFrame(frame);
}

}  // namespace

// Starts with an empty object, so data() and distanceText() have a record to read before the first
// configure.
TVLInvitationListCell::TVLInvitationListCell()
    : kits::SwipeTableCell(ui::TableViewCellStyle::Default, "TVLInvitationListCell"),
      data_(std::make_shared<const base::Value>(base::Value::object())) {}

TVLInvitationListCell::~TVLInvitationListCell() = default;

void TVLInvitationListCell::awakeFromNib() {
  inviteTypeLabel->layer().setCornerRadius(7);
  inviteTypeLabel->setClipsToBounds(true);
  avatarImageView->setContentMode(ui::ContentMode::ScaleAspectFill);
  avatarImageView->setClipsToBounds(true);
  // shared_from_this() needs the cell to be owned by a shared_ptr already; the nib builds it with
  // make_shared before calling awakeFromNib.
  addTapAction(*avatarImageView, &TVLInvitationListCell::avatarClick,
               std::static_pointer_cast<TVLInvitationListCell>(shared_from_this()));
  singleLineHeight->setConstant(0.5);
  // The badge is built in code and added to the content view. Its two views are then kept in the
  // outlets that configWithData and layoutSubviews read.
  TVLCreditBadge badge = TVLCreditBadge::create(*contentView());
  creditNumberLable = badge.creditNumberLable;
  tambletImage = badge.tambletImage;
  creditNumberLable->setAdjustsFontSizeToFitWidth(true);
}

void TVLInvitationListCell::avatarClick() {
  if (showPersonalVCBlock_) showPersonalVCBlock_();
}

double TVLInvitationListCell::widthOfString(std::string_view text, double fontSize) {
  return TVLInvitationTextWidth(text, fontSize);
}

std::string TVLInvitationListCell::distanceText() const {
  double lat = base::doubleValue(textOf(*data_, TVLInvitationListReformerLat));
  double lng = base::doubleValue(textOf(*data_, TVLInvitationListReformerLng));
  // lat and lng are stored as texts and read as numbers here. A zero coordinate gives "未知" without
  // asking for a distance.
  if (std::trunc(lat) == 0 || lng == 0) return "未知";
  return TVLDistanceFromOwnPosition(lat, lng);
}

void TVLInvitationListCell::configWithData(const base::Value& record) {
  // Copies the record into a new shared value, so the row no longer depends on the caller's copy.
  configWithData(std::make_shared<const base::Value>(record));
}

void TVLInvitationListCell::configWithData(std::shared_ptr<const base::Value> shared) {
  // A null pointer becomes an empty object, so every key reads as "" and the row shows nothing of
  // the previous record.
  data_ = shared ? std::move(shared) : std::make_shared<const base::Value>(base::Value::object());
  const base::Value& record = *data_;
  kits::setImageWithURL(avatarImageView, textOf(record, TVLInvitationListReformerUserImg),
                        ui::Image::imageNamed("invitationList_default_avatar.png"));

  std::string distance = distanceText();
  distanceLabel->setText(distance);
  const base::Value& hasDistance = base::member(record, "hasDistance");
  // Only the number 1 shows the distance; a string "1" or a boolean hides it. The label gets its
  // 11-point text width and a 10-point gap before the job line, and hiding sets both to 0.
  if (hasDistance.is_number() && hasDistance.get<double>() == 1) {
    distanceLabel->setHidden(false);
    distanceWidth->setConstant(widthOfString(distance, 11));
    socialInfoLeading->setConstant(10);
  } else {
    distanceLabel->setHidden(true);
    distanceWidth->setConstant(0);
    socialInfoLeading->setConstant(0);
  }

  socialInfo->setText(
      TVLInvitationSocialLine(base::member(record, TVLInvitationListReformerJob),
                              base::member(record, TVLInvitationListReformerDuties)));

  // The badge appears only for exactly "多人"; any other value hides it and clears its text.
  bool many = textOf(record, TVLInvitationListReformerInviteType) == "多人";
  inviteTypeLabel->setHidden(!many);
  inviteTypeLabel->setText(many ? "多人" : "");

  activityNameLabel->setText(textOf(record, TVLInvitationListReformerActivityName));
  userNameLabel->setText(textOf(record, TVLInvitationListReformerUserName));
  // What the label keeps is measured: a huge name is no wider than its excerpt.
  ui::Rect nameRect = ui::boundingRectWithSize(
      userNameLabel->text(), ui::Size{0, 16},
      ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
      {{ui::FontAttributeName, userNameLabel->font()}});
  // Two points of slack above the measured width. layoutSubviews may still narrow the name so that
  // it stays clear of the badge and the coin.
  nameWidth->setConstant(nameRect.size.width + 2);

  // The same time text feeds both the clock label and the day label.
  const std::string& inviteTime = textOf(record, TVLInvitationListReformerInviteTime);
  activityTimeLabel->setText(TVLInvitationClockTime(inviteTime));
  activityDateLabel->setText(TVLInvitationDayText(inviteTime));
  payTypeLabel->setText(textOf(record, TVLInvitationListReformerPayType));

  // The credit text is "0" unless the value is positive, and the badge is sized to that text's
  // 11-point width.
  std::string credit = TVLInvitationCreditText(textOf(record, TVLInvitationListReformerCredit));
  TVLCreditBadge{creditNumberLable, tambletImage}.show(credit, widthOfString(credit, 11));

  auto labelWidth = [](const ui::Label& label) {
    return std::ceil(
        ui::sizeWithAttributes(label.text(), {{ui::FontAttributeName, label.font()}}).width);
  };
  // Rounded-up widths of the day, time and pay-type texts. layoutSubviews chains these labels one
  // after another.
  constantOne->setConstant(labelWidth(*activityDateLabel));
  constantTwo->setConstant(labelWidth(*activityTimeLabel));
  constantThree->setConstant(labelWidth(*payTypeLabel));
  // Makes layoutSubviews run again and place the labels with the new constants.
  setNeedsLayout();
}

void TVLInvitationListCell::layoutSubviews() {
  kits::SwipeTableCell::layoutSubviews();
  // A cell that was not built from the nib has no outlets, so only the base layout runs.
  if (!userNameLabel) return;
  // The name gives way to the badge and the credit before it runs into them.
  double badge = inviteTypeLabel->isHidden() ? 0 : inviteTypeLabel->frame().size.width + kBadgeGap;
  // The name ends 10 points before the coin, less room for the badge. Example: coin at x 300, name
  // at x 69 and a 32-point badge: 300 − 10 − 37 − 69 = 184, so a name measured at 200 gets 184.
  double limit = tambletImage->frame().origin.x - 10 - badge - userNameLabel->frame().origin.x;
  ui::Rect name = userNameLabel->frame();
  // Clamped at 0 so that a narrow row never gives the name a negative width.
  name.size.width = std::max(0.0, std::min(nameWidth->constant(), limit));
  userNameLabel->setFrame(name);
  placeAfter(*userNameLabel, *inviteTypeLabel, kBadgeGap);
  // The job line follows the distance by the leading constant, which is 10 when the distance is
  // shown and 0 when it is hidden.
  placeAfter(*distanceLabel, *socialInfo, socialInfoLeading->constant());
  ui::Rect social = socialInfo->frame();
  // The job line takes the rest of the content width, less a 15-point right margin.
  social.size.width = std::max(0.0, contentView()->bounds().size.width - 15 - social.origin.x);
  socialInfo->setFrame(social);
  // Each label of the bottom line follows the one before it with an 8-point gap.
  placeAfter(*activityDateLabel, *activityTimeLabel, kBottomGap);
  placeAfter(*activityTimeLabel, *payTypeLabel, kBottomGap);
}
