/*
 * Turns vCard text into Person values in one pass. unfold joins folded lines and quoted-printable
 * soft breaks into logical lines. parseVCards then splits each line at its first colon into an
 * upper-cased head and a value, decodes quoted-printable values, resolves backslash escapes and
 * fills the card opened by the last BEGIN:VCARD.
 */
#include "platform/kits/address_book/vcard.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "platform/base/text.h"

namespace kits {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

bool isQuotedPrintable(std::string_view line) {
  size_t colon = line.find(':');
  return colon != std::string_view::npos &&
         upper(line.substr(0, colon)).find("QUOTED-PRINTABLE") != std::string::npos;
}

// Physical lines joined into logical ones: a line starting with a blank continues the one
// before, and so does the line after a quoted-printable soft break ("=" at the end).
std::vector<std::string> unfold(std::string_view text) {
  std::vector<std::string> lines;
  bool softBreak = false;
  size_t start = 0;
  // The "<=" lets text that ends in a newline yield a final empty line, and lets empty text yield
  // one empty line; neither has a colon, so the parser skips them.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (softBreak) {
      lines.back() += line;
    } else if (!lines.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
      lines.back() += line.substr(1);
    } else {
      lines.emplace_back(line);
    }
    // This is recomputed after every append, so a chain of soft breaks keeps joining. For example,
    // "NOTE;ENCODING=QUOTED-PRINTABLE:ab=" followed by "cd" becomes
    // "NOTE;ENCODING=QUOTED-PRINTABLE:abcd", with the "=" dropped.
    softBreak = !lines.empty() && !lines.back().empty() && lines.back().back() == '=' &&
                isQuotedPrintable(lines.back());
    if (softBreak) lines.back().pop_back();
  }
  return lines;
}

std::string decodeQuotedPrintable(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    int hi = 0, lo = 0;
    // Only "=" followed by two hex digits decodes: "=41" gives 4*16+1 = 65, which is 'A'. Any
    // other "=" is kept as written.
    if (s[i] == '=' && i + 2 < s.size() && (hi = base::hexDigitValue(s[i + 1])) >= 0 &&
        (lo = base::hexDigitValue(s[i + 2])) >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Splits on unescaped `separator` and resolves the escapes \n \, \; \\ in each part.
std::vector<std::string> splitUnescaped(std::string_view s, char separator) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < s.size(); ++i) {
    // An escaped character stands for itself, except n or N, which give a newline. A backslash as
    // the last character is kept.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char next = s[++i];
      parts.back() += (next == 'n' || next == 'N') ? '\n' : next;
    } else if (s[i] == separator) {
      parts.emplace_back();
    } else {
      parts.back() += s[i];
    }
  }
  return parts;
}

std::string unescape(std::string_view s) {
  // With NUL as the separator nothing is split unless the value holds a NUL byte, and then only
  // the part before it is kept.
  return splitUnescaped(s, '\0').front();
}

std::string trim(std::string s) {
  auto blank = [](unsigned char c) { return std::isspace(c); };
  s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
  s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
  return s;
}

}  // namespace

std::vector<Person> parseVCards(std::string_view text) {
  std::vector<Person> people;
  std::optional<Person> current;
  for (const std::string& line : unfold(text)) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string head = upper(line.substr(0, colon));
    std::string name = head.substr(0, head.find(';'));
    // Drops a group prefix, so "item1.TEL;TYPE=CELL" gives "TEL".
    if (size_t dot = name.rfind('.'); dot != std::string::npos) name = name.substr(dot + 1);
    std::string value = line.substr(colon + 1);
    if (head.find("QUOTED-PRINTABLE") != std::string::npos) value = decodeQuotedPrintable(value);

    if (name == "BEGIN" && upper(trim(value)) == "VCARD") {
      // A BEGIN inside an open card discards that card and starts a new one.
      current.emplace();
    } else if (!current) {
      continue;
    } else if (name == "END" && upper(trim(value)) == "VCARD") {
      people.push_back(std::move(*current));
      current.reset();
    } else if (name == "FN") {
      current->compositeName = trim(unescape(value));
    } else if (name == "N") {
      // N is last;first;...: "Doe;John;;;" gives lastName "Doe" and firstName "John", and the
      // remaining parts are ignored.
      std::vector<std::string> parts = splitUnescaped(value, ';');
      current->lastName = trim(parts[0]);
      if (parts.size() > 1) current->firstName = trim(parts[1]);
    } else if (name == "TEL") {
      std::string number = trim(unescape(value));
      // Strips a "tel:" URI prefix in any case, as found in a URI-valued TEL.
      if (upper(number.substr(0, 4)) == "TEL:") number = number.substr(4);
      if (!number.empty()) current->phoneNumbers.push_back(number);
    } else if (name == "EMAIL") {
      std::string email = trim(unescape(value));
      if (!email.empty()) current->emails.push_back(email);
    }
  }
  if (current) people.push_back(std::move(*current));
  return people;
}

}  // namespace kits
