// The byte-limit cutter of typed and pasted text: the first two bytes are the limit, the rest is
// the text. A cut text never goes over the limit unless nothing could be kept.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tvl_ios/ui/input/TVLTextInputLimit.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  long limit = data[0] | (data[1] << 8);
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  TextLimitCut cut = cutTextToBytesLength(text, limit);
  if (cut.wasCut && byteLength(cut.text) > limit) std::abort();
  // A paste of the second half at the start of the first.
  std::string_view half = text.substr(0, text.size() / 2);
  textChangeWithinBytesLength(limit, half, ui::Range{}, text.substr(half.size()));
  return 0;
}
