#include "platform/base/value.h"

#include <nlohmann/json.hpp>

namespace base {

std::optional<Value> parseJson(std::string_view text) {
  Value parsed = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::string dumpJson(const Value& value, int indent) {
  return value.dump(indent, ' ', false, Value::error_handler_t::replace);
}

}  // namespace base
