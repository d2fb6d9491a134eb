// The address book's vCard file.
#include <cstdint>
#include <string_view>

#include "platform/kits/address_book/vcard.h"

// Only checks that parsing arbitrary bytes returns; the parsed cards are not inspected.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kits::parseVCards(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
