/*
 * Fills and lays out the invitation header row from one record. configWithData keeps the record,
 * reads each field through field(), whose key prefix follows isEvaluteSource_, and sets texts,
 * images and constraint constants before asking for layout. layoutSubviews lets the base layout
 * apply those constraints, then chains the header labels left to right and stacks the description,
 * counts and evaluation strip down from y 200. cellHeightForContent measures the description the
 * way layoutSubviews does, so the row's height matches what is drawn.
 */
#include "tvl_ios/invitation/shared/TVLInvitationDetailInfoCell.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/attributed_string.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"
#include "tvl_ios/invitation/shared/TVLInvitationRowParts.h"
#include "tvl_ios/ui/views/UIView+Helper.h"

namespace {

// Upper bound for widthOfString; e.g. a name measuring 95 points gets a 70-point width constraint.
constexpr double kWidthCap = 70;
// Where the description starts, and the counts row and the grey band under everything.
constexpr double kDescriptionTop = 200;
constexpr double kCountsHeight = 35;
constexpr double kDescriptionInset = 20;

// Rounded-up one-line width of the label's current text in its own font; unlike widthOfString it
// has no cap.
double labelWidth(const ui::Label& label) {
  return std::ceil(
      ui::sizeWithAttributes(label.text(), {{ui::FontAttributeName, label.font()}}).width);
}

// Height of `text` wrapped at `width` with no height limit (the 0), rounded up, counting every
// wrapped line.
double wrappedHeight(const std::string& text, double width, const ui::Font& font) {
  return std::ceil(ui::boundingRectWithSize(text, ui::Size{width, 0},
                                            ui::StringDrawingUsesLineFragmentOrigin,
                                            {{ui::FontAttributeName, font}})
                       .size.height);
}

// The screen less 20, the same as the description label's width in the nib builder.
double descriptionWidth() {
  return ui::Screen::mainScreen().bounds().size.width - kDescriptionInset;
}

// A number or a text as text; anything else as "".
std::string numberOrText(const base::Value& value) {
  return value.is_string() || value.is_number() ? base::stringValue(value) : "";
}

// InviteObject "1", "0" and "-1" pick the three sex texts, anything else none. A count of 50 means
// no limit and is dropped when the sex is also unlimited, and 0 adds nothing. E.g. object 1 and
// number 3 give the women-only text, a space and "3 位".
std::string peopleLine(const base::Value& object, const base::Value& number) {
  std::string who = numberOrText(object);
  std::string sex = who == "1"    ? "仅限女士"
                    : who == "0"  ? "仅限男士"
                    : who == "-1" ? "性别不限"
                                  : "";
  // Going through text lets a number and a numeric string give the same count.
  int count = base::intValue(base::Value(numberOrText(number)));
  std::string many;
  if (count == 50) {
    many = sex == "性别不限" ? "" : "人数不限";
  } else if (count != 0) {
    many = base::format("%@ 位", number);
  }
  return base::format("%@ %@", sex, many);
}

// Moves `view` along x to start `gap` points after the right edge of `before`, keeping its y and
// size; each chain in layoutSubviews relies on the earlier view being placed first.
void invitationDetailInfoCellPlaceAfter(const ui::View& before, ui::View& view, double gap) {
  ui::Rect frame = view.frame();
  frame.origin.x = before.frame().origin.x + before.frame().size.width + gap;
  view.setFrame(frame);
}

void placeAt(ui::View& view, double y) {
  ui::Rect frame = view.frame();
  frame.origin.y = y;
  view.setFrame(frame);
}

}  // namespace

TVLInvitationDetailInfoCell::TVLInvitationDetailInfoCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default, kTVLInvitationDetailCellReuseIdentifier),
      data_(std::make_unique<base::Value>(base::Value::object())) {}

TVLInvitationDetailInfoCell::~TVLInvitationDetailInfoCell() = default;

void TVLInvitationDetailInfoCell::awakeFromNib() {
  // One device pixel in points, e.g. 0.5 on a 2x screen.
  double pixel = 1 / ui::Screen::mainScreen().scale();
  for (const auto& line : {oneLineHeight, twoLineHeight, threeLineHeight}) line->setConstant(pixel);
  invitedCountLabel->setHidden(true);
  cutCornersWithRadius(*avatarImageV, 3);
  cutCornersWithRadius(*posterImageV, 3);
  userListLable->setNumberOfLines(0);
  // The badge is built in code inside the content view; its two views go into outlets so every
  // configure can refill them.
  TVLCreditBadge badge = TVLCreditBadge::create(*contentView());
  creditNumberLable = badge.creditNumberLable;
  tambletImage = badge.tambletImage;
}

const base::Value& TVLInvitationDetailInfoCell::field(std::string_view name) const {
  // The prefix is picked on every read, so isEvaluteSource_ must be set before configWithData or
  // every field comes from the other record's keys.
  std::string prefix =
      isEvaluteSource_ ? TVLInvitationEvaluationReformerKey : TVLInvitationDetailReformerKey;
  return base::member(*data_, prefix + std::string(name));
}

std::string TVLInvitationDetailInfoCell::text(std::string_view name) const {
  const base::Value& value = field(name);
  return value.is_string() ? value.get<std::string>() : "";
}

double TVLInvitationDetailInfoCell::widthOfString(std::string_view text, double fontSize) {
  return std::min(TVLInvitationTextWidth(text, fontSize), kWidthCap);
}

void TVLInvitationDetailInfoCell::avatarClick() {
  if (showPersonalVCBlock_) showPersonalVCBlock_();
}

void TVLInvitationDetailInfoCell::configWithData(const base::Value& info) {
  *data_ = info;
  userNameLabel->setText(text("UserName"));
  nameWidth->setConstant(widthOfString(userNameLabel->text(), 15));

  // PayCredit may be a number or text; the badge gets TVLInvitationCreditText's result and its
  // width, capped at 70, in 11 points.
  std::string credit = TVLInvitationCreditText(numberOrText(field("PayCredit")));
  TVLCreditBadge{creditNumberLable, tambletImage}.show(credit, widthOfString(credit, 11));

  kits::setImageWithURL(avatarImageV, text("UserImg"),
                        ui::Image::imageNamed("invitationList_default_avatar.png"));
  // Configure runs again on each reuse; the flag adds the tap action only once. shared_from_this
  // needs the cell to be owned by a std::shared_ptr, as the nib builder does.
  if (!avatarTapAttached_) {
    avatarTapAttached_ = true;
    addTapAction(*avatarImageV, &TVLInvitationDetailInfoCell::avatarClick,
                 std::static_pointer_cast<TVLInvitationDetailInfoCell>(shared_from_this()));
  }
  sexAgeBtn->setAge(text("Age"), text("Sex"));
  constellationLabel->setText(text("Constellation"));
  socialInfoLabel->setText(TVLInvitationSocialLine(field("Job"), field("Duties")));

  payTypeLabel->setText(text("PayType"));
  // These widths are uncapped, so a long pay type or time pushes the people text further right.
  payTypeWidth->setConstant(labelWidth(*payTypeLabel));
  std::string inviteTime = text("InviteTime");
  inviteTimeSubLabel->setText(TVLInvitationClockTime(inviteTime));
  timeWidth->setConstant(labelWidth(*inviteTimeSubLabel));
  inviteTimeLabel->setText(TVLInvitationDayText(inviteTime));
  dateWidth->setConstant(labelWidth(*inviteTimeLabel));
  peopleCountLabel->setText(peopleLine(field("InviteObject"), field("InviteNum")));

  kits::setImageWithURL(posterImageV, text("PosterImg"),
                        ui::Image::imageNamed("invitationList_default_avatar.png"));
  activityNameLabel->setText(text("ActivityName"));
  // The name may wrap, so its height follows the measured text at the label's current width;
  // layoutSubviews then puts time and place under it.
  activityNameHeight->setConstant(wrappedHeight(
      activityNameLabel->text(), activityNameLabel->frame().size.width, activityNameLabel->font()));
  activityTimeLabel->setText(text("ActivityTime"));
  activityPlaceLabel->setText(text("ActivityAddress"));

  activityDescLabel->setText(text("Content"));
  // The same 15 that cellHeightForContent adds, so the counts sit where the row height expects.
  inviteDescBottomHeight->setConstant(activityDescLabel->text().empty() ? 0 : 15);

  readCountLabel->setText(base::format("看过 %@", text("Read")));
  invitedCountLabel->setText(base::format("报名 %@", text("Invited")));
  commentCount->setText(base::format("评论 %@", text("Comment")));

  if (isEvaluteSource_) {
    evaluteBottomView->setHidden(false);
    const base::Value& users = base::member(*data_, TVLInvitationEvaluationReformerKeyUserList);
    std::string list =
        base::format("约会者：%@", users.is_string() ? users.get<std::string>() : "");
    ui::AttributedString attributed(
        list, {{ui::FontAttributeName, userListLable->font()},
               {ui::ForegroundColorAttributeName, userListLable->textColor()}});
    // Only the start of the prefix is recoloured; the names keep the label's colour.
    attributed.addAttribute(ui::ForegroundColorAttributeName, ui::Color::darkGrayColor(),
                            ui::Range{0, 3});
    userListLable->setAttributedText(attributed);
    // 35 is kEvaluationHeight less kDetailHeight (290 − 255).
    evaluteBottomHeight->setConstant(35);
  } else {
    evaluteBottomView->setHidden(true);
    evaluteBottomHeight->setConstant(0);
  }
  setNeedsLayout();
}

double TVLInvitationDetailInfoCell::cellHeightForContent(const base::Value& content,
                                                         bool isEvaluteSource) {
  // E.g. in detail mode a description measuring 46.2 points rounds to 47, giving 255 + 47 + 15 =
  // 317, which matches layoutSubviews: 200 + 47 + 15 + 35 for the counts + the 20-point band.
  double height = isEvaluteSource ? kEvaluationHeight : kDetailHeight;
  if (content.is_string() && !content.get<std::string>().empty()) {
    height += wrappedHeight(content.get<std::string>(), descriptionWidth(),
                            ui::Font::systemFontOfSize(13)) +
              15;
  }
  return height;
}

void TVLInvitationDetailInfoCell::layoutSubviews() {
  // The base layout runs first so the constraints have sized the labels before the chains read
  // their frames.
  ui::TableViewCell::layoutSubviews();
  // A cell whose outlets were never filled would otherwise dereference null pointers.
  if (!userNameLabel) return;
  invitationDetailInfoCellPlaceAfter(*userNameLabel, *sexAgeBtn, 5);
  invitationDetailInfoCellPlaceAfter(*sexAgeBtn, *constellationLabel, 6);
  invitationDetailInfoCellPlaceAfter(*inviteTimeLabel, *inviteTimeSubLabel, 6);
  invitationDetailInfoCellPlaceAfter(*inviteTimeSubLabel, *payTypeLabel, 12);
  invitationDetailInfoCellPlaceAfter(*payTypeLabel, *peopleCountLabel, 12);
  // The activity's time and place follow its (possibly wrapped) name.
  ui::Rect name = activityNameLabel->frame();
  placeAt(*activityTimeLabel, name.origin.y + name.size.height + 4);
  placeAt(*activityPlaceLabel,
          activityTimeLabel->frame().origin.y + activityTimeLabel->frame().size.height + 2);
  // The description, its bottom gap, the counts and the evaluation strip stack downwards.
  ui::Rect description = activityDescLabel->frame();
  description.origin.y = kDescriptionTop;
  description.size.height = activityDescLabel->text().empty()
                                ? 0
                                : wrappedHeight(activityDescLabel->text(), description.size.width,
                                                activityDescLabel->font());
  activityDescLabel->setFrame(description);
  double counts = kDescriptionTop + description.size.height + inviteDescBottomHeight->constant();
  for (const auto& label : {readCountLabel, invitedCountLabel, commentCount}) {
    ui::Rect frame = label->frame();
    // Centres each label in the 35-point counts row; e.g. a 15-point label with counts at 250 gets
    // y 260.
    frame.origin.y = counts + (kCountsHeight - frame.size.height) / 2;
    label->setFrame(frame);
  }
  // With no description this is 235, where the nib puts the strip.
  placeAt(*evaluteBottomView, counts + kCountsHeight);
  ui::Rect list = evaluteBottomView->bounds();
  userListLable->setFrame(ui::Rect(10, 0, list.size.width - 20, list.size.height));
}
