/*
 * Everything is built on decodeUtf8(), which reads one code point and advances a byte index, and
 * appendUtf8(), which writes one code point back. Conversions, UTF-16 counting and cutting, case
 * mapping and trimming all loop over the text with these two. UTF-16 positions are counted with
 * unitsOf() as each character is decoded, so nothing is converted to UTF-16 just to measure it. A
 * broken sequence decodes to a single U+FFFD covering all its bytes, so the cutting functions keep
 * those bytes together.
 */
#include "platform/base/text.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <unicode/uchar.h>

namespace base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The UTF-16 units of a character that decodeUtf8 produced.
std::size_t unitsOf(char32_t cp) {
  // A broken sequence decodes to U+FFFD and therefore counts as one unit, whatever its byte
  // length.
  return cp > 0xFFFF ? 2 : 1;
}

// ICU's simple case mappings: one code point for one, so offsets found in the lowercased text
// stay valid in the original.
char32_t toLower(char32_t cp) {
  // ASCII is mapped directly, without calling ICU.
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp)));
}

char32_t toUpper(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp)));
}

template <typename Map>
std::string mapCodePoints(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) appendUtf8(out, map(decodeUtf8(text, i)));
  return out;
}

template <typename Pred>
std::string trimIf(std::string_view text, Pred isSpace) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t next = begin;
    if (!isSpace(decodeUtf8(text, next))) break;
    begin = next;
  }
  // end is kept just past the last non-space character; starting it at begin gives an empty result
  // when the text is all space.
  std::size_t end = begin;
  for (std::size_t i = begin; i < text.size();) {
    bool space = isSpace(decodeUtf8(text, i));
    if (!space) end = i;
  }
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  char32_t cp;
  // Bounding the second byte rejects overlong forms and values above U+10FFFF. After E0 the second
  // byte must be A0..BF, after F0 it must be 90..BF, and after F4 it must be 80..8F.
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    // A continuation byte, C0, C1 or F5..FF in the lead position gives one U+FFFD for that one
    // byte.
    ++i;
    return kReplacement;
  }
  std::size_t k = i + 1;
  for (int n = 0; n < extra; ++n, ++k) {
    if (k >= text.size()) break;
    unsigned char b = byte(k);
    bool ok = n == 0 ? (b >= low && b <= high) : isContinuation(b);
    if (!ok) break;
    cp = (cp << 6) | (b & 0x3F);
    if (n == extra - 1) {
      i = k + 1;
      return cp;
    }
  }
  // For example, E2 82 followed by 'A' or by the end reads E2 82 as one U+FFFD and resumes at 'A',
  // so the broken pair is not read again.
  i = k;  // skip the valid-looking prefix of the broken sequence
  return kReplacement;
}

void appendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool isValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Eight ASCII bytes at a time: every answer's strings pass through here.
    std::uint64_t eight;
    if (text.size() - i >= sizeof eight) {
      std::memcpy(&eight, text.data() + i, sizeof eight);
      // If any top bit is set, one character is decoded below and the eight-byte check is tried
      // again from the new position.
      if (!(eight & 0x8080808080808080u)) {
        i += sizeof eight;
        continue;
      }
    }
    std::size_t start = i;
    // A literal U+FFFD in the text decodes to the same value, so only its bytes tell an encoded EF
    // BF BD apart from a broken sequence.
    if (decodeUtf8(text, i) == kReplacement && text.substr(start, i - start) != "\xEF\xBF\xBD") {
      return false;
    }
  }
  return true;
}

std::string sanitizeUtf8(std::string_view text) {
  // Valid text is returned unchanged; otherwise the identity map rewrites each broken sequence as
  // EF BF BD.
  if (isValidUtf8(text)) return std::string(text);
  return mapCodePoints(text, [](char32_t cp) { return cp; });
}

std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = decodeUtf8(text, i);
    if (cp > 0xFFFF) {
      // For example, U+1F600 minus 0x10000 is 0xF600, which gives D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string fromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      appendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
    }
  }
  return out;
}

std::u32string toUtf32(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(decodeUtf8(text, i));
  return out;
}

std::string fromUtf32(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) appendUtf8(out, cp);
  return out;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) units += unitsOf(decodeUtf8(text, i));
  return units;
}

std::size_t byteOffsetOfUtf16Index(std::string_view text, std::size_t index) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t next = i;
    units += unitsOf(decodeUtf8(text, next));
    // The index falls inside this character, so its start is returned. In "a" followed by U+1F600,
    // indices 1 and 2 both give byte 1.
    if (units > index) return i;
    i = next;
  }
  return text.size();
}

std::size_t utf16IndexOfByteOffset(std::string_view text, std::size_t offset) {
  std::size_t units = 0;
  // A character that starts before offset is counted whole, so offset 1 inside a four-byte
  // character gives 2.
  for (std::size_t i = 0; i < text.size() && i < offset;) units += unitsOf(decodeUtf8(text, i));
  return units;
}

std::string utf8Prefix(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t next = end;
    decodeUtf8(text, next);
    // A character is kept only if it ends within maxBytes, and a broken sequence stops the prefix
    // in the same way.
    if (next > maxBytes) break;
    end = next;
  }
  return std::string(text.substr(0, end));
}

std::string utf16Prefix(std::string_view text, std::size_t maxUnits) {
  return utf16Substring(text, 0, maxUnits);
}

std::string utf16Substring(std::string_view text, std::size_t location, std::size_t length) {
  // Saturates so that location + length cannot wrap; a huge length means "up to the end".
  std::size_t end = length > SIZE_MAX - location ? SIZE_MAX : location + length;
  std::size_t units = 0;
  std::size_t begin = text.size(), finish = text.size();
  bool started = false;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t charStart = i;
    std::size_t charEnd = units + unitsOf(decodeUtf8(text, i));
    // A character that starts before location, such as a pair whose second unit is at location, is
    // skipped; begin is the first character starting at or after location.
    if (!started && units >= location) {
      begin = charStart;
      started = true;
    }
    // For example, in "a" followed by U+1F600, with location 0 and length 2, the pair would end at
    // unit 3, so finish stops at byte 1 and the result is "a".
    if (charEnd > end) {
      finish = charStart;
      break;
    }
    units = charEnd;
  }
  // started stays false when location lies past the text, or when the range ends before any
  // character that starts at or after location.
  if (!started || finish < begin) return "";
  return std::string(text.substr(begin, finish - begin));
}

std::string lowercase(std::string_view text) {
  return mapCodePoints(text, toLower);
}
std::string uppercase(std::string_view text) {
  return mapCodePoints(text, toUpper);
}

std::optional<std::size_t> findIgnoringCase(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return std::nullopt;
  std::u32string pattern = toUtf32(needle);
  for (char32_t& cp : pattern) cp = toLower(cp);
  std::u32string folded;
  std::vector<std::size_t> offsets;  // byte offset of each code point of `haystack`
  for (std::size_t i = 0; i < haystack.size();) {
    offsets.push_back(i);
    folded.push_back(toLower(decodeUtf8(haystack, i)));
  }
  std::size_t at = folded.find(pattern);
  if (at == std::u32string::npos) return std::nullopt;
  // at counts code points, so offsets turns it back into a byte offset; this works only because
  // toLower maps one code point to one.
  return offsets[at];
}

bool containsIgnoringCase(std::string_view haystack, std::string_view needle) {
  return findIgnoringCase(haystack, needle).has_value();
}

// ICU's "blank" is the space separators and tab; White_Space adds the line and paragraph
// separators.
bool isWhitespace(char32_t cp) {
  return u_isblank(static_cast<UChar32>(cp));
}

bool isWhitespaceOrNewline(char32_t cp) {
  return u_isUWhiteSpace(static_cast<UChar32>(cp));
}

std::string trimWhitespace(std::string_view text) {
  return trimIf(text, isWhitespace);
}
std::string trimWhitespaceAndNewlines(std::string_view text) {
  return trimIf(text, isWhitespaceOrNewline);
}

}  // namespace base
