/*
 * Turns server entries into flat records by walking a field table. TVLRecordsFromList applies
 * TVLRecordFromFields to each dictionary of a list, and TVLHasNoEntries judges whether a value
 * holds anything.
 */
#include "tvl_ios/invitation/shared/TVLRecordFields.h"

#include <string>

#include <nlohmann/json.hpp>

base::Value TVLRecordFromFields(const base::Value& entry, std::span<const TVLRecordField> fields) {
  base::Value record = base::Value::object();
  for (const TVLRecordField& f : fields) {
    // For a non-object entry, present stays false, so it is never dereferenced and every field
    // reads as missing.
    auto it = entry.is_object() ? entry.find(f.field) : entry.end();
    bool present = entry.is_object() && it != entry.end();
    if (f.storeAs == TVLStoreAs::kText) {
      // Example: {"imGroupID": 42} stored as kText gives "" under the key.
      record[f.key] = present && it->is_string() ? *it : base::Value("");
    } else if (present) {
      record[f.key] = *it;
    }
  }
  return record;
}

base::Value TVLRecordsFromList(const base::Value& list, std::span<const TVLRecordField> fields) {
  base::Value records = base::Value::array();
  if (!list.is_array()) return records;
  for (const base::Value& entry : list) {
    if (entry.is_object()) records.push_back(TVLRecordFromFields(entry, fields));
  }
  return records;
}

bool TVLHasNoEntries(const base::Value& value) {
  if (value.is_string()) return value.get_ref<const std::string&>().empty();
  return value.is_null() || ((value.is_object() || value.is_array()) && value.empty());
}
