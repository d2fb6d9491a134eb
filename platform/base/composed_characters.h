// Composed characters: what a reader sees as one character (a base with its combining marks, a
// surrogate pair, an emoji with variation selectors, skin tones or joined by ZWJ, a flag, a
// Hangul syllable, an Indic conjunct, CR LF): Unicode's extended grapheme clusters, from ICU.
// Ranges are in UTF-16 units, as the phone counts. Thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct Utf16Range {
  std::size_t location = 0;
  std::size_t length = 0;

  bool operator==(const Utf16Range&) const = default;
};

std::vector<Utf16Range> composedCharacterRanges(std::string_view text);
std::vector<std::string> composedCharacters(std::string_view text);
std::size_t composedCharacterCount(std::string_view text);

// The range of the composed character holding UTF-16 index `index`; {utf16Length(text), 0}
// past the end.
Utf16Range rangeOfComposedCharacterAt(std::string_view text, std::size_t index);

// The first `count` composed characters of `text`.
std::string composedCharacterPrefix(std::string_view text, std::size_t count);

}  // namespace base
