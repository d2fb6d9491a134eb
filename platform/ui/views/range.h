// A range of text in UTF-16 code units (location and length), as ranges of attributed text and
// text input are counted on the phone. A plain value.
#pragma once

#include <cstddef>

namespace ui {

struct Range {
  size_t location = 0;
  size_t length = 0;

  size_t end() const { return location + length; }
  bool operator==(const Range&) const = default;
};

}  // namespace ui
