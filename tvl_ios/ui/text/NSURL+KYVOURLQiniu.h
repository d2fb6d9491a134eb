// Thumbnail addresses of the cloud image service built from an address, as the text helpers'
// getQiNiuImageUrlStrWidth/Height do (3x the points). Addresses are text here. Thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "tvl_ios/ui/text/NSString+TVLCategories.h"

inline std::string getQiNiuImageUrlWidth(std::string_view url, unsigned long width) {
  return getQiNiuImageUrlStrWidth(url, width);
}

inline std::string getQiNiuImageUrlHeight(std::string_view url, unsigned long height) {
  return getQiNiuImageUrlStrHeight(url, height);
}
