// Image decoding of downloaded and stored bytes (JPEG, PNG).
#include <cstdint>
#include <span>

#include "platform/ui/drawing/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto image = ui::Image::imageWithData(std::span<const uint8_t>(data, size))) image->size();
  return 0;
}
