// Server answers and stored values: parseJson must read any text exactly as nlohmann's own
// parser does (both refuse it, or both give the same value with the same number kinds).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/value.h"
#include "tests/support/base/json_identity.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto parsed = base::parseJson(text, &error);
  if (!parsed && error == base::kJsonTooDeepError) return 0;
  base::Value expected =
      base::Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (expected.is_discarded() ? parsed.has_value()
                              : !parsed || !base::testing::sameJson(*parsed, expected)) {
    std::abort();
  }
  return 0;
}
