// The vertical geometry of a table's sections: header, rows and footer heights stacked, with
// lookups by position (binary searches, so a table of many rows finds its visible rows
// quickly). Positions start at the top of the first section. Internal to platform/ui.
// Thread-compatible.
#pragma once

#include <optional>
#include <vector>

#include "platform/ui/lists/index_path.h"

namespace ui::detail {

struct TableSectionHeights {
  double header = 0;
  double footer = 0;
  std::vector<double> rows;
};

class TableLayout {
 public:
  // Heights that are negative or not numbers count as 0.
  void assign(const std::vector<TableSectionHeights>& sections);

  long numberOfSections() const { return static_cast<long>(sections_.size()); }
  // REQUIRES: 0 <= section < numberOfSections() (as for every section argument below).
  long numberOfRows(long section) const;
  // The height of all sections.
  double height() const;

  double sectionTop(long section) const { return sections_[section].top; }
  double sectionHeight(long section) const;
  double headerHeight(long section) const { return sections_[section].header; }
  double footerHeight(long section) const { return sections_[section].footer; }
  double footerTop(long section) const;
  // REQUIRES: the row exists.
  double rowTop(const IndexPath& indexPath) const;
  double rowHeight(const IndexPath& indexPath) const;

  // The rows whose extent meets [minY, maxY), in order (a row of no height counts when its top
  // lies inside).
  std::vector<IndexPath> rowsIn(double minY, double maxY) const;
  // The row covering `y`, if any.
  std::optional<IndexPath> rowAt(double y) const;

 private:
  struct Section {
    double top = 0;
    double header = 0;
    double footer = 0;
    // rows + 1 entries: each row's top below the header; the last is the rows' total height.
    std::vector<double> offsets;
  };

  std::vector<Section> sections_;
};

}  // namespace ui::detail
