// The one dynamic value type for server answers, parameters, records and stored settings, and
// the only place where JSON text is parsed or produced. Headers elsewhere include this file
// (which names the type through nlohmann's forward header); .cpp files that build or read values
// include <nlohmann/json.hpp> themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace base {

using Value = nlohmann::json;

// Arrays and objects nest at most this deep in parsed text. Code that walks values recursively
// (redaction, printing, property lists) relies on it to stay within a thread's stack.
inline constexpr int kMaxJsonDepth = 512;
inline constexpr const char* kJsonTooDeepError = "JSON nested deeper than 512 levels";

// Parses JSON text. Top-level scalars and arrays are accepted. nullopt (and *error, when given)
// on malformed input and on nesting deeper than kMaxJsonDepth.
std::optional<Value> parseJson(std::string_view text, std::string* error = nullptr);

// JSON text of `value`; indent < 0 gives the compact form. Invalid UTF-8 in strings is replaced,
// never thrown on.
std::string dumpJson(const Value& value, int indent = -1);

}  // namespace base
