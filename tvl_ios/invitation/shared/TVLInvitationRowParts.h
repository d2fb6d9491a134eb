// What the invitation rows (the list row, the detail's header cell and the launched row) show
// alike: the meeting day and clock time of an "yyyy-MM-dd HH:mm" text, the job-and-position
// line, and the credit badge at the row's top right. One rule each, so the rows cannot drift
// apart. The day texts read base::now() and the device's time zone. Main thread only (the
// badge and the measurements touch views and the text engine).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/value.h"
#include "platform/ui/controls/image_view.h"
#include "platform/ui/controls/label.h"

// The text after the last blank of `inviteTime` (all of it when it has none).
std::string TVLInvitationClockTime(std::string_view inviteTime);

// The first 10 characters (UTF-16 units) of `inviteTime`, or all of it when it is shorter.
std::string TVLInvitationDatePart(std::string_view inviteTime);

// "MM-dd", two blanks and the weekday ("周日" ... "周六") of a "yyyy-MM-dd" date part. A date
// part shorter than 10 characters has no month and day: it is shown as it is.
std::string TVLInvitationMonthDayAndWeekday(std::string_view datePart);

// The day label of a meeting: "今天" or "明天" when its date part is the device's local
// calendar date now or a day later (the clock moved by the zone's offset, never the GMT date),
// otherwise TVLInvitationMonthDayAndWeekday.
std::string TVLInvitationDayText(std::string_view inviteTime);

// A value counts when it exists, is not "" and is not null. Both: "job · duties"; else the one
// that counts; else "". Numbers are written as digits.
std::string TVLInvitationSocialLine(const base::Value& job, const base::Value& duties);

// The credit shown: `credit` unchanged when its integer value is above 0 ("007" stays), else
// "0".
std::string TVLInvitationCreditText(std::string_view credit);

// The rounded-up one-line width of `text` in the system font of `fontSize`.
double TVLInvitationTextWidth(std::string_view text, double fontSize);

// The credit badge: a grey 11-point label and the "Tamblet_cell" coin to its left.
struct TVLCreditBadge {
  std::shared_ptr<ui::Label> creditNumberLable;
  std::shared_ptr<ui::ImageView> tambletImage;

  // Made at the screen's top right (label 46 x 13 at y 13, coin 16 x 13.5 at y 12) and added
  // to `contentView`.
  static TVLCreditBadge create(ui::View& contentView);
  // Shows `text` in a label `width` points wide, 10 points from the right edge of the screen,
  // and moves the coin so that its right edge is 6 points left of the label.
  void show(const std::string& text, double width) const;
};
