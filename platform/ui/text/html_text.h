// What the web view takes from a page: its title, its readable text (block elements and <br>
// start new lines, white space collapses, scripts and styles are dropped, character references
// are decoded) and its links in document order. A forgiving scan, not a full HTML parser:
// broken markup still gives text, never an error. Internal to platform/ui. Thread-safe.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui::detail {

struct HtmlLink {
  std::string text;
  // As written in the href attribute (not resolved).
  std::string href;
};

struct HtmlText {
  std::string title;
  std::string text;
  std::vector<HtmlLink> links;
};

HtmlText parseHtml(std::string_view html);

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&nbsp;" and numeric references decoded; any
// other "&" kept as written.
std::string decodeCharacterReferences(std::string_view text);

}  // namespace ui::detail
