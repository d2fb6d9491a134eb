// Percent-escaping of text for URLs and form bodies, and percent-decoding. Escaping works on
// UTF-8 bytes: a byte outside the allowed set becomes "%XX" (upper-case hex). Thread-safe.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// A set of ASCII characters allowed to stay as they are. Bytes >= 0x80 are never members.
class CharacterSet {
 public:
  CharacterSet() = default;

  static CharacterSet of(std::string_view chars);
  // A-Z, a-z, 0-9.
  static CharacterSet alphanumerics();
  // What may stay unescaped in a URL query: alphanumerics and "!$&'()*+,-./:;=?@_~".
  static CharacterSet urlQueryAllowed();
  // Every character legal somewhere in a URL: alphanumerics and "-._~!$&'()*+,/:;=?@#[]%".
  // Form values are escaped with urlLegal().without("!*'();:@&=+$,/?%#[]").
  static CharacterSet urlLegal();

  CharacterSet with(std::string_view chars) const;
  CharacterSet without(std::string_view chars) const;
  bool contains(unsigned char c) const { return c < 128 && bits_.test(c); }

 private:
  std::bitset<128> bits_;
};

std::string percentEscape(std::string_view text, const CharacterSet& allowed);

// Replaces each "%XX" with its byte. nullopt when an escape is invalid ("%zz", "%4" at the end)
// or the result is not valid UTF-8. "+" stays "+".
std::optional<std::string> percentDecode(std::string_view text);
// Replaces each valid "%XX" with its byte and keeps a broken escape as written; bytes are not
// checked for UTF-8.
std::string percentDecodeLeniently(std::string_view text);

}  // namespace base
