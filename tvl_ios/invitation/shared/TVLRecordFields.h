// Building the records the invitation screens read: flat dictionaries whose keys are exported
// constants, filled from one server entry by a table of (key, server field, how to store).
// Thread-safe (pure functions).
#pragma once

#include <span>

#include "platform/base/value.h"

// A record key whose text is its own name, as the readers (and the header cell, which builds
// keys as prefix + field at run time) expect.
#define TVL_RECORD_KEY(name) inline constexpr char name[] = #name

enum class TVLStoreAs {
  // The server's value unchanged; a missing field leaves the key absent, a null stays null.
  kSent,
  // The value when it is a string, else "" (the key is always present).
  kText,
};

struct TVLRecordField {
  const char* key;
  const char* field;
  TVLStoreAs storeAs;
};

// A record made of `entry`'s fields by the table, in its order. An entry that is not a
// dictionary reads as one without fields.
base::Value TVLRecordFromFields(const base::Value& entry, std::span<const TVLRecordField> fields);

// One record per dictionary of `list`, in order; other elements are skipped, and anything but
// an array gives an empty array.
base::Value TVLRecordsFromList(const base::Value& list, std::span<const TVLRecordField> fields);

// True for what holds no entries: null (or missing), "", an empty array or dictionary.
bool TVLHasNoEntries(const base::Value& value);
