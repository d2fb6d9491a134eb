// Where images named by the application are found. Internal to platform/ui.
// Thread-safe.
#pragma once

#include <string>
#include <string_view>

namespace ui::detail {

// The resources directory: the "resources.dir" setting, else "tvl_ios/resources" under the
// working directory.
std::string resourceDirectory();

// 2 or 3 for a file name ending in "@2x"/"@3x" (before any extension), else 1.
double scaleInFileName(std::string_view name);

}  // namespace ui::detail
