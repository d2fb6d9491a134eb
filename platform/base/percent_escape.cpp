/*
 * Builds ASCII-only character sets as 128-bit bitsets and uses them to escape text byte by byte,
 * while one scanner does the decoding in strict or lenient mode. with() and without() each return
 * a changed copy, so each named set is built afresh on every call.
 */
#include "platform/base/percent_escape.h"

#include "platform/base/text.h"

namespace base {

CharacterSet CharacterSet::of(std::string_view chars) {
  return CharacterSet().with(chars);
}

CharacterSet CharacterSet::alphanumerics() {
  CharacterSet set;
  for (int c = '0'; c <= '9'; ++c) set.bits_.set(c);
  for (int c = 'A'; c <= 'Z'; ++c) set.bits_.set(c);
  for (int c = 'a'; c <= 'z'; ++c) set.bits_.set(c);
  return set;
}

CharacterSet CharacterSet::urlQueryAllowed() {
  return alphanumerics().with("!$&'()*+,-./:;=?@_~");
}

CharacterSet CharacterSet::urlLegal() {
  return alphanumerics().with("-._~!$&'()*+,/:;=?@#[]%");
}

CharacterSet CharacterSet::with(std::string_view chars) const {
  CharacterSet set = *this;
  for (char c : chars) {
    // Bytes of 0x80 and up are skipped, so a set never gains a member outside its 128 bits.
    if (static_cast<unsigned char>(c) < 128) set.bits_.set(static_cast<unsigned char>(c));
  }
  return set;
}

CharacterSet CharacterSet::without(std::string_view chars) const {
  CharacterSet set = *this;
  for (char c : chars) {
    if (static_cast<unsigned char>(c) < 128) set.bits_.reset(static_cast<unsigned char>(c));
  }
  return set;
}

std::string percentEscape(std::string_view text, const CharacterSet& allowed) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (allowed.contains(byte)) {
      out.push_back(c);
    } else {
      out.push_back('%');
      // A byte outside the set becomes three characters, high nibble first: a space (0x20) gives
      // "%20", and "é" (UTF-8 C3 A9) gives "%C3%A9".
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    }
  }
  return out;
}

namespace {

// Decodes every "%XX"; a broken escape is kept as written, or, when `strict`, ends the decoding
// with nullopt.
std::optional<std::string> decodeEscapes(std::string_view text, bool strict) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    int high = -1;
    int low = -1;
    // Both hex digits must exist: for "%4" at the end of the text, high and low stay -1, so the
    // percent sign falls to the branches below.
    if (text[i] == '%' && i + 2 < text.size()) {
      high = hexDigitValue(static_cast<unsigned char>(text[i + 1]));
      low = hexDigitValue(static_cast<unsigned char>(text[i + 2]));
    }
    if (high >= 0 && low >= 0) {
      // For "%2F" this is 2 * 16 + 15 = 47, a slash; i then steps past the two digits.
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else if (text[i] == '%' && strict) {
      return std::nullopt;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> percentDecode(std::string_view text) {
  std::optional<std::string> out = decodeEscapes(text, true);
  if (!out || !isValidUtf8(*out)) return std::nullopt;
  return out;
}

std::string percentDecodeLeniently(std::string_view text) {
  // The lenient scan never returns nullopt, so this dereference always has a value.
  return *decodeEscapes(text, false);
}

}  // namespace base
