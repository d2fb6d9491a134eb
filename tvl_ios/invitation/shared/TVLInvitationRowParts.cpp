/*
 * Text and badge helpers shared by the invitation rows. The day and clock texts come from slicing
 * a "yyyy-MM-dd HH:mm" text, and the day text is compared with local dates built from the current
 * time. The social line joins job and duties when they count, and the credit helpers make the
 * badge's text and then size and place it.
 */
#include "tvl_ios/invitation/shared/TVLInvitationRowParts.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/date_format.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/time_zone.h"
#include "platform/base/value_readers.h"
#include "platform/ui/app/screen.h"
#include "platform/ui/drawing/image.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"
#include "tvl_ios/ui/text/NSDate+Utilities.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"
#include "tvl_ios/ui/views/RGBColor.h"

namespace {

// The length of the date part, counted in UTF-16 units.
constexpr size_t kDateLength = 10;  // "yyyy-MM-dd"

// The local calendar date `days` days after now, "yyyy-MM-dd".
std::string localDate(int days) {
  // The time from getLocalTimeNow is formatted in GMT, so no second zone shift is applied. Each
  // day adds 86400 seconds, so days = 1 gives tomorrow's date.
  double local = getLocalTimeNow(base::now()) + days * 86400.0;
  return base::formatDate(local, "yyyy-MM-dd", base::TimeZone::gmt());
}

bool counts(const base::Value& value) {
  // null and "" do not count; numbers, booleans and non-empty strings do.
  return !value.is_null() && !(value.is_string() && value.get_ref<const std::string&>().empty());
}

// Appends the text %@ shows of a value that counts; of a string, what a label keeps of it: the
// line goes into a label, which shows the same of it, and a megabyte field is not copied.
void appendText(std::string& out, const base::Value& value) {
  if (value.is_string()) {
    // A string goes in as the label excerpt; any other value is written by base::stringValue.
    out += ui::labelExcerpt(value.get_ref<const std::string&>());
  } else {
    out += base::stringValue(value);
  }
}

}  // namespace

std::string TVLInvitationClockTime(std::string_view inviteTime) {
  // The last blank separates date and clock, so "yyyy-MM-dd HH:mm" gives "HH:mm". A text with no
  // blank is returned whole.
  size_t blank = inviteTime.rfind(' ');
  return std::string(blank == std::string_view::npos ? inviteTime : inviteTime.substr(blank + 1));
}

std::string TVLInvitationDatePart(std::string_view inviteTime) {
  return base::utf16Prefix(inviteTime, kDateLength);
}

std::string TVLInvitationMonthDayAndWeekday(std::string_view datePart) {
  // Characters 5 to 9 of "yyyy-MM-dd" are "MM-dd".
  if (base::utf16Length(datePart) < kDateLength) return std::string(datePart);
  return base::format("%@  %@", base::utf16Substring(datePart, 5, 5),
                      getWeekdayForDateString(datePart));
}

std::string TVLInvitationDayText(std::string_view inviteTime) {
  std::string date = TVLInvitationDatePart(inviteTime);
  // Today is checked before tomorrow; any other date gets month, day and weekday.
  if (date == localDate(0)) return "今天";
  if (date == localDate(1)) return "明天";
  return TVLInvitationMonthDayAndWeekday(date);
}

std::string TVLInvitationSocialLine(const base::Value& job, const base::Value& duties) {
  bool hasJob = counts(job);
  bool hasDuties = counts(duties);
  std::string line;
  if (hasJob) appendText(line, job);
  // The separator goes in only when both values count.
  if (hasJob && hasDuties) line += " · ";
  if (hasDuties) appendText(line, duties);
  return line;
}

std::string TVLInvitationCreditText(std::string_view credit) {
  // "007" has the integer value 7, so it is kept as written; "-3" gives "0".
  return base::intValue(credit) > 0 ? std::string(credit) : "0";
}

double TVLInvitationTextWidth(std::string_view text, double fontSize) {
  // Measured in a box 13 points high with no drawing options, then rounded up.
  ui::Rect rect = ui::boundingRectWithSize(
      text, ui::Size{0, 13}, 0, {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}});
  return std::ceil(rect.size.width);
}

TVLCreditBadge TVLCreditBadge::create(ui::View& contentView) {
  double width = ui::Screen::mainScreen().bounds().size.width;
  TVLCreditBadge badge;
  // Placed 46 points from the screen's right edge; show() moves both views later.
  badge.creditNumberLable = std::make_shared<ui::Label>(ui::Rect(width - 46, 13, 46, 13));
  badge.creditNumberLable->setFont(ui::Font::systemFontOfSize(11));
  badge.creditNumberLable->setTextColor(rgbColor(136, 136, 136));
  badge.tambletImage = std::make_shared<ui::ImageView>(ui::Rect(width - 46 - 16, 12, 16, 13.5));
  badge.tambletImage->setImage(ui::Image::imageNamed("Tamblet_cell"));
  contentView.addSubview(badge.creditNumberLable);
  contentView.addSubview(badge.tambletImage);
  return badge;
}

void TVLCreditBadge::show(const std::string& text, double width) const {
  double screenWidth = ui::Screen::mainScreen().bounds().size.width;
  // The label's right edge sits 10 points from the screen's edge, and the coin ends 6 points left
  // of the label. Example: a 375-point screen and a width of 20 put the label at x 345 and the
  // coin at x 345 − 6 − 16 = 323.
  creditNumberLable->setFrame(ui::Rect(screenWidth - width - 10, 13, width, 13));
  creditNumberLable->setText(text);
  ui::Rect icon = tambletImage->frame();
  icon.origin.x = creditNumberLable->frame().origin.x - 6 - icon.size.width;
  tambletImage->setFrame(icon);
}
