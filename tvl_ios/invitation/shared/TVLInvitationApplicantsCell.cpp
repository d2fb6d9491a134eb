/*
 * Fills one applicant row from a record and turns its taps into delegate calls or a phone dial.
 * configWithData copies the record into data_, sets every label, sizes the name and distance
 * constraints and sets the button through showState, then asks for layout. layoutSubviews places
 * the guarantee, the vertical line and the time after the measured widths, clamped against the
 * button. awakeFromNib must run once the outlets exist; it wires the avatar tap and the button
 * action through a weak reference, so neither closure keeps the row alive.
 */
#include "tvl_ios/invitation/shared/TVLInvitationApplicantsCell.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/format.h"
#include "platform/base/value_readers.h"
#include "platform/kits/image_loader/web_image.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/gestures/tap_gesture_recognizer.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/invitation/shared/TVLInvitationRowParts.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListReformer.h"
#include "tvl_ios/session/TVLOwnDistance.h"
#include "tvl_ios/ui/feedback/TVLPhoneDial.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// Numbers, null and missing keys read as empty text, so a numeric ConfirmType falls to the default
// branch of showState.
std::string textOf(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  return value.is_string() ? value.get<std::string>() : "";
}

// Points between neighbouring pieces on one line.
constexpr double kGap = 6;

// Moves `follower` to `gap` points right of `leader`.
void placeAfter(const ui::View& leader, ui::View& follower, double gap) {
  ui::Rect frame = follower.frame();
  frame.origin.x = leader.frame().origin.x + leader.frame().size.width + gap;
  follower.setFrame(frame);
}

}  // namespace

// Both tap handlers check that data_ is an object, so taps do nothing until a record object is
// configured.
TVLInvitationApplicantsCell::TVLInvitationApplicantsCell()
    : ui::TableViewCell(ui::TableViewCellStyle::Default,
                        kTVLInvitationApplicantsCellReuseIdentifier),
      data_(std::make_unique<base::Value>()) {}

TVLInvitationApplicantsCell::~TVLInvitationApplicantsCell() = default;

void TVLInvitationApplicantsCell::awakeFromNib() {
  // Without the avatar outlet nothing is wired; when it is set, every other outlet used below must
  // be set too.
  if (!avatarImageV) return;
  // shared_from_this requires the cell to be owned by a shared_ptr already, as the nib builder
  // arranges.
  std::weak_ptr<TVLInvitationApplicantsCell> weak =
      std::static_pointer_cast<TVLInvitationApplicantsCell>(shared_from_this());
  avatarImageV->setUserInteractionEnabled(true);
  auto tap = std::make_shared<ui::TapGestureRecognizer>();
  tap->addAction([weak](const std::shared_ptr<ui::GestureRecognizer>&) {
    if (auto cell = weak.lock()) cell->lookUserInfo();
  });
  avatarImageV->addGestureRecognizer(tap);

  creditLabel->layer().setCornerRadius(8);
  creditLabel->setClipsToBounds(true);
  creditLabel->layer().setBorderWidth(0.5);
  creditLabel->layer().setBorderColor(rgbColor(251, 94, 94));
  creditLabel->setAdjustsFontSizeToFitWidth(true);

  // One device pixel: on a 2x screen the constant becomes 0.5 points.
  bottomLineHeight->setConstant(1 / ui::Screen::mainScreen().scale());
  verticalLineWidth->setConstant(0.5);

  confirmBtn->layer().setCornerRadius(3);
  confirmBtn->setClipsToBounds(true);
  confirmBtn->addAction(
      [weak](const std::shared_ptr<ui::Control>&) {
        if (auto cell = weak.lock()) cell->confirmInvitation();
      },
      ui::ControlEventTouchUpInside);
}

ui::Size TVLInvitationApplicantsCell::widthOfString(std::string_view text, ui::Size viewSize,
                                                    double fontSize) {
  return ui::boundingRectWithSize(
             text, viewSize,
             ui::StringDrawingUsesLineFragmentOrigin | ui::StringDrawingUsesFontLeading,
             {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}})
      .size;
}

std::string TVLInvitationApplicantsCell::distanceText() const {
  const base::Value& lat = base::member(*data_, TVLRegisManageListReformerKeyLat);
  const base::Value& lng = base::member(*data_, TVLRegisManageListReformerKeyLng);
  if (base::intValue(lat) == 0 || base::doubleValue(lng) == 0) return "未知";
  return TVLDistanceFromOwnPosition(base::doubleValue(lat), base::doubleValue(lng));
}

void TVLInvitationApplicantsCell::configWithData(const base::Value& data) {
  *data_ = data;
  kits::setImageWithURL(avatarImageV, textOf(data, TVLRegisManageListReformerKeyUserImg),
                        ui::Image::imageNamed("applyManager_defaultAvatar.png"));

  std::string name = textOf(data, TVLRegisManageListReformerKeyUserName);
  userNameLabel->setText(name);
  // Width of the whole name on one line at 15 points; layoutSubviews later clamps it to the space
  // left before the button.
  nameWidth->setConstant(widthOfString(name, ui::Size{1e9, 16}, 15).width);

  std::string credit = textOf(data, TVLRegisManageListReformerKeySetCredit);
  // Only the exact text "0" hides the guarantee.
  creditLabel->setHidden(credit == "0");
  creditLabel->setText(base::format("担保%@", credit));

  socialLabel->setText(
      TVLInvitationSocialLine(base::member(data, TVLRegisManageListReformerKeyJob),
                              base::member(data, TVLRegisManageListReformerKeyDuties)));

  std::string distance = distanceText();
  distanceLabel->setText(distance);
  // Rounded up to whole points, so the constraint never ends up narrower than the measured text.
  distanceWidth->setConstant(std::ceil(
      ui::sizeWithAttributes(distance, {{ui::FontAttributeName, distanceLabel->font()}}).width));

  timeLabel->setText(
      timeIntervalFormDate(textOf(data, TVLRegisManageListReformerKeyJoinTime), true));

  showState(textOf(data, TVLRegisManageListReformerKeyConfirmType));
  // Positions depend on the widths just set, so layoutSubviews must run again.
  setNeedsLayout();
}

void TVLInvitationApplicantsCell::showState(const std::string& state) {
  ui::Color red = rgbColor(251, 94, 94);
  ui::Color grey = rgbColor(210, 210, 210);
  // Title and image stay empty unless a branch sets them, which clears whatever the previous
  // record left on a reused button.
  std::optional<std::string> title;
  std::shared_ptr<ui::Image> image;
  ui::Color background = grey;
  bool enabled = false;
  if (state == "1") {
    title = "确认";
    background = red;
    enabled = true;
  } else if (state == "9") {
    image = ui::Image::imageNamed("greenPhone");
    background = rgbColor(70, 198, 169);
    enabled = true;
  } else if (state == "-1") {
    title = "已过期";
  } else if (state == "0") {
    title = "确认";
  }
  // Any other state keeps the grey, disabled button without title or image.
  for (ui::ControlState s : {ui::ControlStateNormal, ui::ControlStateDisabled}) {
    confirmBtn->setTitle(title, s);
    confirmBtn->setImage(image, s);
  }
  confirmBtn->setBackgroundColor(background);
  confirmBtn->setEnabled(enabled);
  confirmedLabel->setHidden(state != "9");
}

void TVLInvitationApplicantsCell::confirmInvitation() {
  if (!data_->is_object()) return;
  std::string state = textOf(*data_, TVLRegisManageListReformerKeyConfirmType);
  // State "9" dials only when the phone is neither null nor an empty string; the log and the
  // return happen either way, so a confirmed applicant never reaches the delegate.
  if (state == "9") {
    const base::Value& phone = base::member(*data_, TVLRegisManageListReformerKeyPhone);
    if (!base::isNull(phone) && !(phone.is_string() && phone.get<std::string>().empty())) {
      TVLDialPhoneNumber(*this, textOf(*data_, TVLRegisManageListReformerKeyPhone), kDialViewTag);
    }
    TVLLog::debug("打电话");
    return;
  }
  // Only "1" goes on to confirmApplicants; "0", "-1" and every other state stop here.
  if (state != "1") return;
  // The delegate is held weakly; if the owner is gone, the tap does nothing.
  if (auto owner = delegate()) owner->confirmApplicants(*data_);
}

void TVLInvitationApplicantsCell::lookUserInfo() {
  if (!data_->is_object()) return;
  if (auto owner = delegate()) owner->lookApplicantsInfo(*data_);
}

void TVLInvitationApplicantsCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  // Before the outlets exist there is nothing to lay out.
  if (!userNameLabel) return;
  double width = contentView()->bounds().size.width;
  // The name gives way to the guarantee and the button.
  double limit = confirmBtn->frame().origin.x - 10 - userNameLabel->frame().origin.x -
                 (creditLabel->isHidden() ? 0 : creditLabel->frame().size.width + kGap);
  ui::Rect name = userNameLabel->frame();
  name.size.width = std::max(0.0, std::min(nameWidth->constant(), limit));
  userNameLabel->setFrame(name);
  // Chained left to right from the frames just set: guarantee after the clamped name, vertical
  // line after the distance, time after the line.
  placeAfter(*userNameLabel, *creditLabel, kGap);
  placeAfter(*distanceLabel, *verticalLine, kGap);
  placeAfter(*verticalLine, *timeLabel, kGap);
  ui::Rect time = timeLabel->frame();
  // The time takes the rest of the line up to 10 points before the button, never a negative width.
  time.size.width = std::max(0.0, confirmBtn->frame().origin.x - 10 - time.origin.x);
  timeLabel->setFrame(time);
  ui::Rect line = bottomLine->frame();
  // Pinned to the bottom edge and stretched to the right edge, whatever height the row has.
  line.origin.y = bounds().size.height - line.size.height;
  line.size.width = width - line.origin.x;
  bottomLine->setFrame(line);
}
