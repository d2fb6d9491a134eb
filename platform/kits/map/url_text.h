// Text pieces of the hand-off URLs. Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace kits::internal {

// Degrees with eight decimals, as navigation apps take them.
std::string degreesText(double degrees);
// `text` escaped as a form value: unreserved characters stay, every other UTF-8 byte is %XX.
std::string formEscaped(std::string_view text);

}  // namespace kits::internal
