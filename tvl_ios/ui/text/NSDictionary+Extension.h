// Nil-safe access to dictionaries (objects of base::Value). Thread-compatible.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/value.h"

// The value stored under `key`: a stored null comes back as null; an absent key (or a
// `dictionary` that is no object) gives "".
const base::Value& notNullObjectForKey(const base::Value& dictionary, std::string_view key);

// Stores `object` under `key`, or "" when there is none. A null `dictionary` becomes an object;
// any other non-object is left as it is.
void setNotNilObject(base::Value& dictionary, const std::optional<base::Value>& object,
                     std::string_view key);
