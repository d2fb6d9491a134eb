/*
 * Turns url-encoded text into a key-to-value map: pairs split on '&', each split on its first '=',
 * and both halves decoded with '+' read as a space.
 */
#include "devserver/form_text.h"

#include <algorithm>

#include "platform/base/percent_escape.h"

namespace devserver {

std::string percentDecode(std::string_view text) {
  // Plus signs first: an escaped "%2B" stays a plus.
  std::string spaced(text);
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return base::percentDecodeLeniently(spaced);
}

std::map<std::string, std::string> parseFormText(std::string_view text) {
  std::map<std::string, std::string> fields;
  while (!text.empty()) {
    size_t amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    // Empty pairs, as in "a=1&&b", are skipped.
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    std::string key = percentDecode(pair.substr(0, eq));
    // Only the first '=' splits, so "a=b=c" gives a: "b=c".
    fields[key] = eq == std::string_view::npos ? "" : percentDecode(pair.substr(eq + 1));
  }
  return fields;
}

}  // namespace devserver
