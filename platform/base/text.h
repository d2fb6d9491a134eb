// UTF-8 text helpers. Strings are UTF-8 std::string, but the application counts, cuts and
// indexes text in UTF-16 code units as the phone does; these helpers do that without ever
// splitting a surrogate pair. Invalid UTF-8 is read as U+FFFD (one per bad byte sequence), never
// crashed on; the cutting functions keep such a sequence's bytes whole and as they are.
// All functions are thread-safe.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// --- Code points and encodings ---

// Decodes the code point starting at byte `i` and advances `i` past it. An invalid or truncated
// sequence yields U+FFFD and advances past its longest valid-looking prefix (at least one byte).
// REQUIRES: i < text.size().
char32_t decodeUtf8(std::string_view text, std::size_t& i);

// Appends `cp` as UTF-8; a surrogate or a value above U+10FFFF appends U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

bool isValidUtf8(std::string_view text);
// `text` with every invalid sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

std::u16string toUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string fromUtf16(std::u16string_view text);
std::u32string toUtf32(std::string_view text);
std::string fromUtf32(std::u32string_view text);

// The longest prefix of at most `maxBytes` bytes that does not split a character (an invalid
// sequence counts as one, kept whole).
std::string utf8Prefix(std::string_view text, std::size_t maxBytes);

// --- UTF-16 units ---

// Length in UTF-16 code units (characters beyond U+FFFF count 2).
std::size_t utf16Length(std::string_view text);

// Byte offset of UTF-16 index `index`, clamped to the end. An index inside a surrogate pair gives
// the offset of that character's start.
std::size_t byteOffsetOfUtf16Index(std::string_view text, std::size_t index);
// UTF-16 index of byte offset `offset` (clamped; an offset inside a character counts it whole).
std::size_t utf16IndexOfByteOffset(std::string_view text, std::size_t offset);

// The longest prefix of at most `maxUnits` UTF-16 units that does not split a surrogate pair.
std::string utf16Prefix(std::string_view text, std::size_t maxUnits);

// The characters wholly inside the UTF-16 range [location, location + length), clamped to the
// text: a surrogate pair cut by either end is left out.
std::string utf16Substring(std::string_view text, std::size_t location, std::size_t length);

// --- Case and whitespace ---

// Unicode simple lowercase / uppercase, one code point for one.
std::string lowercase(std::string_view text);
std::string uppercase(std::string_view text);

// Byte offset in `haystack` of the first occurrence of `needle`, comparing lowercased code
// points; nullopt when absent. An empty needle is never found (as on the phone).
std::optional<std::size_t> findIgnoringCase(std::string_view haystack, std::string_view needle);
bool containsIgnoringCase(std::string_view haystack, std::string_view needle);

// Unicode white space: spaces and tabs (U+0020, U+0009, U+00A0, U+1680, U+2000-U+200A, U+202F,
// U+205F, U+3000), and with newlines also U+000A-U+000D, U+0085, U+2028, U+2029.
bool isWhitespace(char32_t cp);
bool isWhitespaceOrNewline(char32_t cp);
std::string trimWhitespace(std::string_view text);
std::string trimWhitespaceAndNewlines(std::string_view text);

// The value of a hexadecimal digit (0-9, a-f, A-F); -1 for anything else.
inline int hexDigitValue(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

}  // namespace base
