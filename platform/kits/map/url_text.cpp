/*
 * Formats degrees and escapes form values for the hand-off URLs.
 */
#include "platform/kits/map/url_text.h"

#include <cstdio>

#include "platform/base/percent_escape.h"

namespace kits::internal {

std::string degreesText(double degrees) {
  char buffer[40];
  // For example, 116.404 becomes "116.40400000".
  std::snprintf(buffer, sizeof buffer, "%.8f", degrees);
  return buffer;
}

std::string formEscaped(std::string_view text) {
  // The character set is built on first use and shared by every later call.
  static const base::CharacterSet kUnreserved = base::CharacterSet::alphanumerics().with("-._~");
  return base::percentEscape(text, kUnreserved);
}

}  // namespace kits::internal
