/*
 * Stacks each section's header, rows and footer into one column. assign turns raw heights into
 * running section tops and per-section prefix sums of row heights, and the lookups read those
 * arrays with binary searches. rowsIn finds the section holding minY by its top, then the row
 * inside it by its offset, and walks forward until a top reaches maxY. rowAt is rowsIn over a
 * one-ulp range. The lookups index sections_ and offsets directly, so their section and row
 * arguments must be in range.
 */
#include "platform/ui/lists/table_layout.h"

#include <algorithm>
#include <cmath>

namespace ui::detail {
namespace {

// NaN, infinities, zero and negatives all become 0, so the running sums in assign stay finite; for
// example -5 and NaN both count as 0.
double sane(double height) {
  return std::isfinite(height) && height > 0 ? height : 0;
}

}  // namespace

void TableLayout::assign(const std::vector<TableSectionHeights>& sections) {
  sections_.clear();
  sections_.reserve(sections.size());
  double top = 0;
  for (const TableSectionHeights& in : sections) {
    Section s;
    // Each top is the sum of every earlier section; {header 22, rows 44 and 44} then {header 22,
    // rows 30} give tops 0 and 110.
    s.top = top;
    s.header = sane(in.header);
    s.footer = sane(in.footer);
    s.offsets.reserve(in.rows.size() + 1);
    double y = 0;
    // The leading 0 makes offsets[row] a row's top and offsets[row + 1] its bottom. An empty
    // section keeps this one entry, so numberOfRows gives 0 for it.
    s.offsets.push_back(0);
    for (double h : in.rows) {
      y += sane(h);
      s.offsets.push_back(y);
    }
    top += s.header + y + s.footer;
    sections_.push_back(std::move(s));
  }
}

long TableLayout::numberOfRows(long section) const {
  return static_cast<long>(sections_[section].offsets.size()) - 1;
}

double TableLayout::sectionHeight(long section) const {
  const Section& s = sections_[section];
  return s.header + s.offsets.back() + s.footer;
}

double TableLayout::height() const {
  // Tops are cumulative, so the last section's top plus its height covers every section.
  if (sections_.empty()) return 0;
  return sections_.back().top + sectionHeight(numberOfSections() - 1);
}

double TableLayout::footerTop(long section) const {
  const Section& s = sections_[section];
  return s.top + s.header + s.offsets.back();
}

double TableLayout::rowTop(const IndexPath& ip) const {
  const Section& s = sections_[ip.section];
  return s.top + s.header + s.offsets[ip.row];
}

double TableLayout::rowHeight(const IndexPath& ip) const {
  const Section& s = sections_[ip.section];
  return s.offsets[ip.row + 1] - s.offsets[ip.row];
}

std::vector<IndexPath> TableLayout::rowsIn(double minY, double maxY) const {
  std::vector<IndexPath> out;
  // Written as a negated comparison so that NaN bounds also return nothing.
  if (sections_.empty() || !(maxY > minY)) return out;
  // The last section starting at or above minY.
  auto it = std::upper_bound(sections_.begin(), sections_.end(), minY,
                             [](double y, const Section& s) { return y < s.top; });
  // A minY above the first section makes upper_bound return begin, and the clamp starts the walk
  // at section 0.
  long first = std::max<long>(0, static_cast<long>(it - sections_.begin()) - 1);
  for (long si = first; si < numberOfSections(); ++si) {
    const Section& s = sections_[si];
    // Sections are ordered by top, so once one starts at or below maxY, no later section can meet
    // the range.
    if (s.top >= maxY) break;
    double rowsTop = s.top + s.header;
    const std::vector<double>& o = s.offsets;
    // The last row whose top is at or above minY (row ends are exclusive).
    auto r = std::upper_bound(o.begin(), o.end() - 1, minY - rowsTop);
    // The search excludes the last offset, so the result is always a real row. For offsets {0, 44,
    // 88} and a local minY of 50, upper_bound gives index 2, so the walk starts at row 1 (44 to
    // 88).
    long row = std::max<long>(0, static_cast<long>(r - o.begin()) - 1);
    for (; row < static_cast<long>(o.size()) - 1; ++row) {
      double top = rowsTop + o[row], bottom = rowsTop + o[row + 1];
      if (top >= maxY) break;
      // A row with height meets the range when its bottom passes minY. A row of no height needs
      // its top at or below minY, and the break above already keeps that top above maxY.
      bool meets = bottom > top ? bottom > minY : top >= minY;
      if (meets) out.push_back(IndexPath{si, row});
    }
  }
  return out;
}

std::optional<IndexPath> TableLayout::rowAt(double y) const {
  // The range covers y alone. Rows of no height are skipped, so the result is a row with area at
  // y, or nullopt.
  std::vector<IndexPath> rows = rowsIn(y, std::nextafter(y, y + 1));
  for (const IndexPath& ip : rows) {
    if (rowHeight(ip) > 0) return ip;
  }
  return std::nullopt;
}

}  // namespace ui::detail
