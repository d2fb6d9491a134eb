// UTF-8 helpers the text classes need: UTF-16 lengths and offsets (ranges of attributed text
// count 16-bit code units, as the phone toolkit does) and replacing invalid bytes.
// Pure functions; thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ui::detail {

// `text` with every invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);

// Number of UTF-16 code units of valid UTF-8 `text`.
size_t utf16Length(std::string_view text);

// Byte offset of the character holding UTF-16 unit `index` (an index inside a surrogate pair
// gives the start of the pair); the text's size when `index` is at or past its end.
size_t utf8Offset(std::string_view text, size_t index);

}  // namespace ui::detail
