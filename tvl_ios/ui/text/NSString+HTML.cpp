/*
 * Converts text for forms and HTML: percent encoding with "+" for spaces, escaping of three markup
 * characters, and decoding of named and numeric entities. Decoding runs in three passes over one
 * string: the Latin-1 table, then the five markup names, then numeric references. Each pass
 * rewrites the text in place through replaceAll or rebuilds it.
 */
#include "tvl_ios/ui/text/NSString+HTML.h"

#include <array>
#include <cstdint>

#include "platform/base/percent_escape.h"
#include "platform/base/text.h"

namespace {

// The entity names of U+00A0..U+00FF, in code point order.
constexpr std::array<const char*, 96> kLatin1Entities = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",
    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn",
    "sup2",   "sup3",   "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",
    "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde",
    "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave",
    "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde",
    "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",
    "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",   "eth",
    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};

// Replaces every occurrence left to right; the next search starts after the inserted text, so a
// replacement that contains `from` is not replaced again.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A negative result means "not a digit", and the caller stops reading digits there.
int digitValue(char c, bool hex) {
  if (hex) return base::hexDigitValue(static_cast<unsigned char>(c));
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

// The character a numeric reference's body ("233", "xE9") names; false without digits.
bool numericCharacter(std::string_view body, char32_t& out) {
  // A leading "x" or "X" switches to hex, so "xE9" and "233" both give 0xE9.
  const bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
  if (hex) body.remove_prefix(1);
  uint32_t value = 0;
  std::size_t digits = 0;
  for (char c : body) {
    int d = digitValue(c, hex);
    // Reading stops at the first non-digit; the digits read up to that point are kept.
    if (d < 0) break;
    value = value * (hex ? 16 : 10) + static_cast<uint32_t>(d);
    ++digits;
  }
  out = value & 0xFFFF;  // one 16-bit unit; a lone surrogate becomes U+FFFD when appended
  return digits > 0;
}

void decodeNumericReferences(std::string& text) {
  std::string out;
  std::size_t from = 0;
  // Copies the text between references unchanged into `out`; `from` marks the end of the last
  // reference handled. For example, "a&#233;b" becomes "a", then "é", then "b".
  for (std::size_t at = text.find("&#"); at != std::string::npos; at = text.find("&#", from)) {
    std::size_t end = text.find(';', at + 2);
    // With no ";" after this "&#", the loop ends and the rest of the text is copied as written.
    if (end == std::string::npos) break;
    out.append(text, from, at - from);
    char32_t cp = 0;
    if (numericCharacter(std::string_view(text).substr(at + 2, end - at - 2), cp)) {
      base::appendUtf8(out, cp);
    } else {
      // A reference without digits is copied back including its "&#" and ";".
      out.append(text, at, end + 1 - at);
    }
    from = end + 1;
  }
  out.append(text, from);
  text = std::move(out);
}

}  // namespace

std::string urlencode(std::string_view text) {
  // The space is left unescaped here so that the next step can turn it into "+".
  std::string escaped =
      base::percentEscape(text, base::CharacterSet::alphanumerics().with("-._~ "));
  replaceAll(escaped, " ", "+");
  return escaped;
}

std::string kv_encodeHTMLCharacterEntities(std::string_view text) {
  std::string out(text);
  // "&" goes first; if it came later, the "&" of "&lt;" and "&gt;" would be escaped again.
  replaceAll(out, "&", "&amp;");
  replaceAll(out, "<", "&lt;");
  replaceAll(out, ">", "&gt;");
  return out;
}

std::string kv_decodeHTMLCharacterEntities(std::string_view text) {
  std::string out(text);
  // A text without "&" can hold no entity, so every pass is skipped.
  if (out.find('&') == std::string::npos) return out;
  for (std::size_t i = 0; i < kLatin1Entities.size(); ++i) {
    std::string character;
    // The table is in code-point order, so entry i stands for U+00A0 + i; "nbsp" at index 0 gives
    // U+00A0.
    base::appendUtf8(character, static_cast<char32_t>(0xA0 + i));
    replaceAll(out, "&" + std::string(kLatin1Entities[i]) + ";", character);
  }
  replaceAll(out, "&amp;", "&");
  replaceAll(out, "&lt;", "<");
  replaceAll(out, "&gt;", ">");
  replaceAll(out, "&apos;", "'");
  replaceAll(out, "&quot;", "\"");
  decodeNumericReferences(out);
  return out;
}
