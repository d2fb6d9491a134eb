// The formatter with format strings from outside. The input is two 64-bit integers, a double
// (8 bytes each, little-endian), then the format string, a NUL and a text argument.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/base/format.h"

namespace {

template <class T>
T take(const uint8_t*& data, size_t& size) {
  T out{};
  if (size >= sizeof out) {
    std::memcpy(&out, data, sizeof out);
    data += sizeof out;
    size -= sizeof out;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  long long first = take<long long>(data, size);
  long long second = take<long long>(data, size);
  double real = take<double>(data, size);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  size_t nul = rest.find('\0');
  std::string_view fmt = rest.substr(0, nul);
  std::string_view text = nul == std::string_view::npos ? "" : rest.substr(nul + 1);
  const base::FormatArg args[] = {first, second, real, text, nullptr, first, text};
  base::formatArgs(fmt, args);
  return 0;
}
