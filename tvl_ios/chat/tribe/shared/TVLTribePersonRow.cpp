/*
 * Helpers for person records: the occupation line built from "job" and "duties", the measured name
 * width, and a text-or-empty reader.
 */
#include "tvl_ios/chat/tribe/shared/TVLTribePersonRow.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "platform/ui/text/font.h"
#include "platform/ui/text/text_measurement.h"

std::string TVLSocialInfoText(const base::Value& record) {
  std::string job = base::stringValue(record, "job");
  std::string duties = base::stringValue(record, "duties");
  // "Engineer" and "Lead" give "Engineer · Lead". With only duties "Lead" the result is "Lead",
  // and with neither it is "".
  if (!job.empty() && !duties.empty()) return job + " · " + duties;
  return job.empty() ? duties : job;
}

double TVLTribeNameWidth(std::string_view text, double fontSize) {
  // An unbounded width keeps the text on one measured line, while the height stays capped at 18.
  constexpr double kUnbounded = std::numeric_limits<double>::max();
  double width = ui::boundingRectWithSize(
                     text, ui::Size{kUnbounded, 18}, ui::StringDrawingUsesLineFragmentOrigin,
                     {{ui::FontAttributeName, ui::Font::systemFontOfSize(fontSize)}})
                     .size.width;
  // The width is rounded up to the next whole point so the label is never narrower than the
  // measured text: 72.3 becomes 73.
  return std::ceil(width);
}

std::string TVLTextOrEmpty(const base::Value& record, const char* key) {
  const base::Value& value = base::member(record, key);
  // A number, null or missing key gives "" rather than a converted value.
  return value.is_string() ? value.get<std::string>() : "";
}
