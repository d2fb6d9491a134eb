/*
 * Writes a message time as text on the device zone's clock, choosing one of three formats by
 * comparing the message's date with today's.
 */
#include "platform/kits/messaging/time_text.h"

#include <cstdio>

#include "platform/base/clock.h"
#include "platform/base/time_zone.h"

namespace kits::messaging {

std::string messageTimeText(double time) {
  base::TimeZone zone = base::TimeZone::device();
  base::DateParts a = zone.partsAt(time);
  base::DateParts n = zone.partsAt(base::now());
  char text[64];
  // Hours and minutes are zero-padded, so 9:07 shows "09:07"; month and day are not.
  if (a.year == n.year && a.month == n.month && a.day == n.day) {
    std::snprintf(text, sizeof text, "%02d:%02d", a.hour, a.minute);
  } else if (a.year == n.year) {
    std::snprintf(text, sizeof text, "%d月%d日 %02d:%02d", a.month, a.day, a.hour, a.minute);
  } else {
    std::snprintf(text, sizeof text, "%d年%d月%d日 %02d:%02d", a.year, a.month, a.day, a.hour,
                  a.minute);
  }
  return text;
}

}  // namespace kits::messaging
