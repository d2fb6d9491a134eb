// JSON text in and out for form fields and stored strings. Thread-safe.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/value.h"

// Pretty-printed JSON text (line breaks and indentation) of an array or object, as arrays are
// sent to the server in one form field. nullopt for any other value.
std::optional<std::string> toJSONData(const base::Value& object);

// The value of JSON text; a bare number, string or literal is accepted. nullopt on bad text.
std::optional<base::Value> toArrayOrNSDictionary(std::string_view text);
