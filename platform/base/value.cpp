#include "platform/base/value.h"

#include <nlohmann/json.hpp>

namespace base {
namespace {

// Whether arrays and objects in `text` nest deeper than `limit`, by a scan that skips strings.
// For malformed text the answer does not matter: the parser refuses it anyway.
bool nestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Value> parseJson(std::string_view text, std::string* error) {
  if (nestsDeeperThan(text, kMaxJsonDepth)) {
    if (error) *error = kJsonTooDeepError;
    return std::nullopt;
  }
  Value parsed = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    if (error) *error = "malformed JSON";
    return std::nullopt;
  }
  return parsed;
}

std::string dumpJson(const Value& value, int indent) {
  return value.dump(indent, ' ', false, Value::error_handler_t::replace);
}

}  // namespace base
