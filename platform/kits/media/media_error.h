// Errors of the media stand-ins (movies and sounds).
#pragma once

#include "platform/kits/error.h"

namespace kits {

inline constexpr const char* kMediaErrorDomain = "kits.media";

enum class MediaErrorCode {
  kFileNotFound = 0,
  kUnreadable = 1,  // no duration can be read from the file
};

}  // namespace kits
