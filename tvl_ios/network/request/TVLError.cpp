/*
 * Builds an error's description from the main bundle's "errors.strings" property list, which is
 * read again on each lookup and keyed by the code in decimal.
 */
#include "tvl_ios/network/request/TVLError.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/base/bundle.h"
#include "platform/base/format.h"
#include "platform/base/property_list.h"
#include "platform/base/value_readers.h"

namespace {

// The localized string `key` of the bundle's strings table `table` ("<table>.strings", a
// property-list dictionary), or `fallback`.
std::string localizedString(const std::string& key, const std::string& fallback,
                            const std::string& table) {
  std::optional<std::string> path = base::Bundle::mainBundle().pathForResource(table, "strings");
  // A missing table file, an unreadable property list or a non-text entry each give the fallback
  // instead of failing.
  if (!path) return fallback;
  std::optional<base::Value> strings = base::readPropertyList(*path);
  if (!strings) return fallback;
  const base::Value& text = base::member(*strings, key);
  return text.is_string() ? text.get<std::string>() : fallback;
}

}  // namespace

// The description is fixed when the error is built; setErrorCode changes only the code, not
// errorDesc_.
TVLError::TVLError(int32_t code) : errorCode_(code), errorDesc_(descriptionWithCode(code)) {}

std::string TVLError::descriptionWithCode(int32_t code) {
  return localizedString(base::format("%d", code), "", "errors");
}
