// The bookkeeping of a batch update of a sectioned list (table or collection): which sections
// and rows were deleted, inserted or reloaded; the check that the counts the data source gives
// afterwards match the counts before plus the changes; and where a row from before the update
// is afterwards. Deleted and reloaded places count before the update, inserted ones after it,
// as on the phone. Internal to platform/ui. Thread-compatible.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/lists/index_path.h"

namespace ui::detail {

struct ListUpdate {
  IndexSet deletedSections;
  IndexSet insertedSections;
  IndexSet reloadedSections;
  std::set<IndexPath> deletedRows;
  std::set<IndexPath> insertedRows;
  std::set<IndexPath> reloadedRows;

  bool empty() const;
};

// Why `update` cannot take the list from the row counts `before` to `after` (one entry per
// section), or nullopt when it can. `noun` names the rows in the message ("row", "item").
std::optional<std::string> checkUpdate(const ListUpdate& update, const std::vector<long>& before,
                                       const std::vector<long>& after, const std::string& noun);

class UpdateMapping {
 public:
  explicit UpdateMapping(const ListUpdate& update) : update_(update) {}

  // Where section `section` is afterwards; nullopt when it was deleted.
  std::optional<long> section(long section) const;
  // Where a row is afterwards with the same content; nullopt when it was deleted or reloaded,
  // or its section was.
  std::optional<IndexPath> row(const IndexPath& indexPath) const;

 private:
  const ListUpdate& update_;
};

}  // namespace ui::detail
