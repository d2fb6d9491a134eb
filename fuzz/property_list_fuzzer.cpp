// Stored property lists (user defaults, city list, error strings): a list that reads must write
// and read again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/property_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto value = base::parsePropertyList(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value) return 0;
  auto xml = base::propertyListXml(*value);
  if (!xml || !base::parsePropertyList(*xml)) std::abort();
  return 0;
}
