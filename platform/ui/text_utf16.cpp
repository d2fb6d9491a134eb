/*
 * Decodes UTF-8 one sequence at a time with sequenceLength, which rejects truncated, overlong,
 * surrogate and out-of-range sequences. The three helpers are built on it. Each byte that starts
 * no valid sequence counts as one U+FFFD, so the UTF-16 lengths and offsets match those of
 * sanitizeUtf8's output.
 */
#include "platform/ui/text_utf16.h"

#include <cstdint>

namespace ui::detail {
namespace {

// Length of the valid UTF-8 sequence at `i`, or 0 when the bytes there are not one.
size_t sequenceLength(std::string_view s, size_t i, uint32_t* codePoint) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t b0 = byte(i);
  if (b0 < 0x80) {
    *codePoint = b0;
    return 1;
  }
  size_t n;
  uint32_t cp;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A lead byte whose sequence would run past the end is invalid, such as 0xE2 as the last byte.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by the sequence length. A 2-byte form of a value below 0x80 is overlong and
  // rejected, as are values past U+10FFFF and surrogate code points.
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  *codePoint = cp;
  return n;
}

}  // namespace

std::string sanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    size_t n = sequenceLength(text, i, &cp);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Only one byte is skipped, so the bytes after it are decoded again and may start a valid
      // sequence.
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

size_t utf16Length(std::string_view text) {
  size_t units = 0;
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    size_t n = sequenceLength(text, i, &cp);
    if (n == 0) n = 1, cp = 0xFFFD;
    units += cp >= 0x10000 ? 2 : 1;
    i += n;
  }
  return units;
}

size_t utf8Offset(std::string_view text, size_t index) {
  size_t units = 0;
  uint32_t cp;
  for (size_t i = 0; i < text.size();) {
    size_t n = sequenceLength(text, i, &cp);
    if (n == 0) n = 1, cp = 0xFFFD;
    size_t width = cp >= 0x10000 ? 2 : 1;
    // Returns the start of the character whose units cover index. In "a😀b" the emoji takes units 1
    // and 2 from byte 1, so index 2 gives byte 1.
    if (index < units + width) return i;
    units += width;
    i += n;
  }
  return text.size();
}

}  // namespace ui::detail
