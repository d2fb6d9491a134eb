// Form URL encoding and HTML character entities. Thread-safe.
#pragma once

#include <string>
#include <string_view>

// Form URL encoding of the UTF-8 bytes: a space becomes "+", ASCII letters, digits and "-._~"
// stay, every other byte becomes "%XX" (upper-case hex).
std::string urlencode(std::string_view text);

// "&", "<" and ">" as "&amp;", "&lt;" and "&gt;".
std::string kv_encodeHTMLCharacterEntities(std::string_view text);

// The Latin-1 named entities ("&nbsp;" to "&yuml;"), then "&amp;", "&lt;", "&gt;", "&apos;"
// and "&quot;", then numeric references ("&#233;", "&#xE9;") as their 16-bit characters. A
// numeric reference without digits or without its ";" is left as written.
std::string kv_decodeHTMLCharacterEntities(std::string_view text);
