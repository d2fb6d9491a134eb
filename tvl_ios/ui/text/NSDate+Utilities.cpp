/*
 * Shifts a time by the device zone's offset at that time.
 */
#include "tvl_ios/ui/text/NSDate+Utilities.h"

#include "platform/base/time_zone.h"

double getLocalTimeNow(double date) {
  return date + base::TimeZone::device().offsetSeconds(date);
}
