/*
 * Checks a batch of section and row changes against the row counts read before and after it, and
 * maps places from before the batch to after it. checkUpdate runs its checks in a fixed order and
 * returns the first failure as a message, or nullopt when the batch agrees with the counts.
 * UpdateMapping first subtracts the deletions below a place, which use old numbers, then adds the
 * insertions at or below the running number, which use new ones.
 */
#include "platform/ui/lists/list_update.h"

#include <algorithm>

namespace ui::detail {
namespace {

// The span from the first place of `section` to the first place of the next section works because
// IndexPath orders by section, then row.
long countInSection(const std::set<IndexPath>& rows, long section) {
  auto first = rows.lower_bound(IndexPath{section, 0});
  auto last = rows.lower_bound(IndexPath{section + 1, 0});
  return static_cast<long>(std::distance(first, last));
}

bool has(const IndexSet& set, long value) {
  return set.count(value) != 0;
}

std::string plural(const std::string& noun) {
  return noun + "s";
}

}  // namespace

bool ListUpdate::empty() const {
  return deletedSections.empty() && insertedSections.empty() && reloadedSections.empty() &&
         deletedRows.empty() && insertedRows.empty() && reloadedRows.empty();
}

std::optional<std::string> checkUpdate(const ListUpdate& u, const std::vector<long>& before,
                                       const std::vector<long>& after, const std::string& noun) {
  auto oldSections = static_cast<long>(before.size());
  auto newSections = static_cast<long>(after.size());
  // Deleted and reloaded sections carry numbers from before the update, so they are checked
  // against the old count.
  for (const IndexSet* set : {&u.deletedSections, &u.reloadedSections}) {
    for (long s : *set) {
      if (s < 0 || s >= oldSections) {
        return "Invalid update: attempt to delete or reload section " + std::to_string(s) +
               ", but there are only " + std::to_string(oldSections) +
               " sections before the update";
      }
    }
  }
  for (long s : u.reloadedSections) {
    if (has(u.deletedSections, s)) {
      return "Invalid update: attempt to delete and reload the same section (" + std::to_string(s) +
             ")";
    }
  }
  for (long s : u.insertedSections) {
    if (s < 0 || s >= newSections) {
      return "Invalid update: attempt to insert section " + std::to_string(s) +
             ", but there are only " + std::to_string(newSections) + " sections after the update";
    }
  }
  // E.g. 3 sections before, with 1 deleted and 2 inserted, means the data source must now report
  // 4.
  long expectedSections = oldSections - static_cast<long>(u.deletedSections.size()) +
                          static_cast<long>(u.insertedSections.size());
  if (newSections != expectedSections) {
    return "Invalid update: invalid number of sections. The number of sections contained in the "
           "list after the update (" +
           std::to_string(newSections) +
           ") must be equal to the number of sections contained in the list before the update (" +
           std::to_string(oldSections) +
           "), plus or minus the number of sections inserted or "
           "deleted (" +
           std::to_string(u.insertedSections.size()) + " inserted, " +
           std::to_string(u.deletedSections.size()) + " deleted).";
  }
  // Deleted and reloaded rows must exist in the old counts; inserted rows are checked against the
  // new counts below.
  for (const std::set<IndexPath>* set : {&u.deletedRows, &u.reloadedRows}) {
    for (const IndexPath& ip : *set) {
      bool valid =
          ip.section >= 0 && ip.section < oldSections && ip.row >= 0 && ip.row < before[ip.section];
      if (!valid) {
        return "Invalid update: attempt to delete or reload " + noun + " " + ip.description() +
               ", which does not exist before the update";
      }
    }
  }
  for (const IndexPath& ip : u.reloadedRows) {
    if (u.deletedRows.count(ip)) {
      return "Invalid update: attempt to delete and reload the same " + noun + " " +
             ip.description();
    }
  }
  for (const IndexPath& ip : u.insertedRows) {
    bool valid =
        ip.section >= 0 && ip.section < newSections && ip.row >= 0 && ip.row < after[ip.section];
    if (!valid) {
      return "Invalid update: attempt to insert " + noun + " " + ip.description() +
             ", which does not exist after the update";
    }
  }
  UpdateMapping mapping(u);
  for (long s = 0; s < oldSections; ++s) {
    // Reloaded and deleted sections are skipped, since their rows are replaced whole. Rows
    // inserted are counted under the new section number, rows deleted under the old one.
    if (has(u.reloadedSections, s)) continue;
    std::optional<long> to = mapping.section(s);
    if (!to) continue;
    long inserted = countInSection(u.insertedRows, *to);
    long deleted = countInSection(u.deletedRows, s);
    if (after[*to] != before[s] + inserted - deleted) {
      return "Invalid update: invalid number of " + plural(noun) + " in section " +
             std::to_string(*to) + ". The number of " + plural(noun) +
             " contained in an existing section after the update (" + std::to_string(after[*to]) +
             ") must be equal to the number of " + plural(noun) +
             " contained in that section before the update (" + std::to_string(before[s]) +
             "), plus or minus the number of " + plural(noun) +
             " inserted or deleted from that section (" + std::to_string(inserted) + " inserted, " +
             std::to_string(deleted) + " deleted).";
    }
  }
  return std::nullopt;
}

std::optional<long> UpdateMapping::section(long section) const {
  if (has(update_.deletedSections, section)) return std::nullopt;
  // E.g. with section 0 deleted and section 1 inserted, old section 2 drops to 1 and then steps
  // back up to 2, because the inserted 1 is at or below it.
  long s = section - static_cast<long>(std::distance(update_.deletedSections.begin(),
                                                     update_.deletedSections.lower_bound(section)));
  for (long inserted : update_.insertedSections) {
    if (inserted > s) break;
    ++s;
  }
  return s;
}

std::optional<IndexPath> UpdateMapping::row(const IndexPath& ip) const {
  // Rows of reloaded sections and rows deleted or reloaded themselves have no place after the
  // update.
  if (has(update_.reloadedSections, ip.section)) return std::nullopt;
  if (update_.deletedRows.count(ip) || update_.reloadedRows.count(ip)) return std::nullopt;
  std::optional<long> s = section(ip.section);
  if (!s) return std::nullopt;
  // E.g. old row 3 of a section with row 1 deleted becomes 2; an inserted row 0 in its new section
  // then makes it 3.
  long deletedBefore =
      static_cast<long>(std::distance(update_.deletedRows.lower_bound(IndexPath{ip.section, 0}),
                                      update_.deletedRows.lower_bound(ip)));
  long r = ip.row - deletedBefore;
  for (auto it = update_.insertedRows.lower_bound(IndexPath{*s, 0});
       it != update_.insertedRows.end() && it->section == *s; ++it) {
    if (it->row > r) break;
    ++r;
  }
  return IndexPath{*s, r};
}

}  // namespace ui::detail
