// The place of a row (tables) or an item (collections) in a sectioned list, and a set of
// section numbers. Plain values, ordered by section then row; thread-compatible.
#pragma once

#include <compare>
#include <set>
#include <string>

namespace ui {

struct IndexPath {
  long section = 0;
  // The row of a table, the item of a collection.
  long row = 0;

  static IndexPath indexPathForRow(long row, long section) { return {section, row}; }
  static IndexPath indexPathForItem(long item, long section) { return {section, item}; }
  long item() const { return row; }

  auto operator<=>(const IndexPath&) const = default;

  // "{section, row}", for messages and test output.
  std::string description() const {
    return "{" + std::to_string(section) + ", " + std::to_string(row) + "}";
  }
};

// Section numbers, as the toolkit's index sets.
using IndexSet = std::set<long>;

}  // namespace ui
