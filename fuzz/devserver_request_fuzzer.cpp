// The server stand-in's request query: decoded, then the method's fixture looked up. A lookup
// never names a file outside the fixtures directory.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "devserver/fixtures.h"
#include "devserver/form_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = std::string(TVL_SOURCE_DIR) + "/devserver/fixtures";
  auto query =
      devserver::parseFormText(std::string_view(reinterpret_cast<const char*>(data), size));
  devserver::FixtureLookup lookup = devserver::loadFixture(dir, query["interface"], query["api"]);
  if (lookup.kind != devserver::FixtureLookup::Kind::kBadName &&
      (!lookup.path.starts_with(dir + "/") || lookup.path.find("/../") != std::string::npos)) {
    std::abort();
  }
  return 0;
}
