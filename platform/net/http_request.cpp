/*
 * Looks up and replaces headers, and turns a response body into text. Header names compare without
 * regard to ASCII case through one helper, shared by findHeader and setHeader. bodyText passes
 * valid UTF-8 through unchanged. Otherwise it re-encodes the body only when the Content-Type names
 * a Latin-1 charset.
 */
#include "platform/net/http_request.h"

#include <algorithm>
#include <cctype>

#include "platform/base/text.h"

namespace net {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string latin1ToUtf8(std::string_view s) {
  std::string out;
  // Each input byte becomes at most two UTF-8 bytes, so twice the input size always suffices.
  out.reserve(s.size() * 2);
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      // A Latin-1 byte of 0x80 or more takes two bytes: 0xE9 becomes 0xC3 (0xC0 | 3), then 0xA9
      // (0x80 | 0x29).
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> findHeader(const HeaderList& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

void HttpRequest::setHeader(std::string_view name, std::string value) {
  // Every earlier header of that name goes, whatever its case, so the new one appears once, at the
  // end of the list.
  std::erase_if(headers, [&](const auto& h) { return equalsIgnoringCase(h.first, name); });
  headers.emplace_back(std::string(name), std::move(value));
}

std::string bodyText(const HttpResult& result) {
  if (base::isValidUtf8(result.body)) return result.body;
  std::string type = lowered(result.response.header("Content-Type").value_or(""));
  if (type.find("iso-8859-1") != std::string::npos || type.find("latin1") != std::string::npos) {
    return latin1ToUtf8(result.body);
  }
  return "";
}

}  // namespace net
