/*
 * Counts bytes with byteLength and works on whole composed characters, so every cut and every
 * check uses the same measure.
 */
#include "tvl_ios/ui/input/TVLTextInputLimit.h"

#include <algorithm>

#include "platform/base/composed_characters.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "tvl_ios/ui/text/NSString+TVLCategories.h"

TextLimitCut cutTextToBytesLength(std::string_view text, long limit) {
  if (byteLength(text) <= limit) return {std::string(text), false};
  // Cutting from the end until it fits keeps the longest prefix of whole characters that fits.
  TextLimitCut cut{"", true};
  long bytes = 0;
  // Adds characters while they fit. With limit 5, "ab中文" sums to 1, 2, 4, then 6, which stops the
  // loop and leaves "ab中".
  for (const std::string& character : base::composedCharacters(text)) {
    bytes += byteLength(character);
    if (bytes > limit) break;
    cut.text += character;
  }
  return cut;
}

std::string textLimitMessage(long limit) {
  // Integer halving, so 20 and 21 both show 10.
  return base::format("最多只能输入%zd个字哦！", limit / 2);
}

TextLimitChange textChangeWithinBytesLength(long limit, std::string_view current, ui::Range range,
                                            std::string_view replacement) {
  // An empty replacement (a deletion) gets the default answer: allowed, nothing to cut.
  if (replacement.empty()) return {};
  const std::size_t begin = base::byteOffsetOfUtf16Index(current, range.location);
  const std::size_t end =
      std::max(begin, base::byteOffsetOfUtf16Index(current, range.location + range.length));
  std::string changed(current.substr(0, begin));
  changed.append(replacement);
  changed.append(current.substr(end));
  if (byteLength(changed) <= limit) return {};
  TextLimitChange answer{false, std::nullopt};
  // When current already sits exactly at the limit, no cut text is set and the change is simply
  // refused.
  if (byteLength(current) != limit) answer.cutText = cutTextToBytesLength(changed, limit).text;
  return answer;
}
