/*
 * Scans the markup once, left to right, keeping the text between tags in a TextSink that collapses
 * white space, while tags only steer the scan. Block elements end lines, script, style and title
 * bodies are skipped with the first title kept, comments and declarations are dropped, and an
 * anchor with an href opens a link whose text grows until the next a tag or the end. Text is
 * decoded only when it is flushed at a tag, so a reference cut by a tag stays as written. Link
 * texts are collapsed like the body at the end.
 */
#include "platform/ui/text/html_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <optional>
#include <set>

#include "platform/base/text.h"

namespace ui::detail {
namespace {

// An opening or a closing tag with one of these names ends the current line in parseHtml.
const std::set<std::string>& blockElements() {
  static const std::set<std::string> names = {
      "address", "article", "aside", "blockquote", "br",     "dd",   "div",     "dl",
      "dt",      "footer",  "form",  "h1",         "h2",     "h3",   "h4",      "h5",
      "h6",      "header",  "hr",    "li",         "nav",    "ol",   "p",       "pre",
      "section", "table",   "tr",    "ul",         "figure", "main", "caption", "body"};
  return names;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lowered(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Collects visible text: runs of white space become one space, breaks one line break.
class TextSink {
 public:
  void add(std::string_view text) {
    for (char c : text) {
      if (isSpace(c)) {
        pendingSpace_ = true;
        continue;
      }
      // A pending space is written only before the next visible character and never at the start
      // or after a line break, so "  a \t b " gives "a b".
      if (pendingSpace_ && !out_.empty() && out_.back() != '\n') out_ += ' ';
      pendingSpace_ = false;
      out_ += c;
    }
  }
  void lineBreak() {
    pendingSpace_ = false;
    // Breaks in a row collapse into one and a break on empty output does nothing, so "<p></p><p>x"
    // gives just "x".
    if (!out_.empty() && out_.back() != '\n') out_ += '\n';
  }
  // Trailing breaks are dropped and the buffer is moved out, so take is meant to be called once.
  std::string take() {
    while (!out_.empty() && out_.back() == '\n') out_.pop_back();
    return std::move(out_);
  }

 private:
  std::string out_;
  bool pendingSpace_ = false;
};

struct Tag {
  std::string name;
  bool closing = false;
  std::map<std::string, std::string> attributes;
};

// Reads the tag starting at html[i] == '<'; moves i past its '>'. nullopt for what is not a
// tag (a lone '<' is text).
std::optional<Tag> readTag(std::string_view html, size_t& i) {
  // The name must follow "<" or "</" at once, so "< a>" is not a tag.
  size_t p = i + 1;
  Tag tag;
  if (p < html.size() && html[p] == '/') {
    tag.closing = true;
    ++p;
  }
  size_t nameStart = p;
  while (p < html.size() && (std::isalnum(static_cast<unsigned char>(html[p])) || html[p] == '-')) {
    ++p;
  }
  // No name, as in "a < b" or "<3", means the "<" is text.
  if (p == nameStart) return std::nullopt;
  tag.name = lowered(html.substr(nameStart, p - nameStart));
  while (p < html.size() && html[p] != '>') {
    // A stray "/" is skipped, so "<br/>" and "<br />" read as br.
    if (isSpace(html[p]) || html[p] == '/') {
      ++p;
      continue;
    }
    size_t attrStart = p;
    while (p < html.size() && !isSpace(html[p]) && html[p] != '=' && html[p] != '>' &&
           html[p] != '/') {
      ++p;
    }
    std::string name = lowered(html.substr(attrStart, p - attrStart));
    while (p < html.size() && isSpace(html[p])) ++p;
    std::string value;
    if (p < html.size() && html[p] == '=') {
      ++p;
      while (p < html.size() && isSpace(html[p])) ++p;
      if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
        char quote = html[p++];
        size_t end = html.find(quote, p);
        // An unclosed quote takes the rest of the input as the value, and the attribute loop then
        // ends.
        if (end == std::string_view::npos) end = html.size();
        value = std::string(html.substr(p, end - p));
        p = std::min(end + 1, html.size());
      } else {
        size_t valueStart = p;
        while (p < html.size() && !isSpace(html[p]) && html[p] != '>') ++p;
        value = std::string(html.substr(valueStart, p - valueStart));
      }
    }
    // An attribute without "=" gets an empty value; for a repeated name emplace keeps the first.
    if (!name.empty()) tag.attributes.emplace(name, decodeCharacterReferences(value));
  }
  // With no ">" left, i stops at the end of the input and the tag is still returned.
  i = std::min(p + 1, html.size());
  return tag;
}

// The raw text of an element whose content is not markup (script, style, title), up to its
// closing tag; moves i past that tag.
std::string_view rawTextUntilClose(std::string_view html, size_t& i, const std::string& name) {
  // tolower maps byte to byte, so offsets in the lowered copy match html and the closing tag is
  // found in any letter case.
  std::string lower = lowered(html.substr(i));
  size_t end = lower.find("</" + name);
  if (end == std::string::npos) {
    std::string_view rest = html.substr(i);
    i = html.size();
    return rest;
  }
  // The content stops before "</name"; i then moves past the ">" that ends the closing tag.
  std::string_view content = html.substr(i, end);
  size_t close = html.find('>', i + end);
  i = close == std::string_view::npos ? html.size() : close + 1;
  return content;
}

std::string collapsed(std::string_view text) {
  TextSink sink;
  sink.add(text);
  return sink.take();
}

}  // namespace

std::string decodeCharacterReferences(std::string_view text) {
  static const std::map<std::string, std::string, std::less<>> named = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00a0"}};
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    size_t semi = text.find(';', i);
    // More than ten characters between "&" and ";", or no ";" at all, is not a reference: the "&"
    // is kept and scanning goes on after it.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += text[i++];
      continue;
    }
    std::string_view ref = text.substr(i + 1, semi - i - 1);
    if (ref.starts_with('#') && ref.size() > 1) {
      bool hex = ref[1] == 'x' || ref[1] == 'X';
      std::string_view digits = ref.substr(hex ? 2 : 1);
      unsigned long cp = 0;
      auto [end, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
      if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
        // Zero or a value past U+10FFFF becomes U+FFFD.
        base::appendUtf8(out, cp > 0x10FFFF || cp == 0 ? 0xFFFD : static_cast<char32_t>(cp));
        i = semi + 1;
        continue;
      }
    } else if (auto it = named.find(ref); it != named.end()) {
      out += it->second;
      i = semi + 1;
      continue;
    }
    // An unknown name or malformed digits keep the "&", and the rest is scanned again as plain
    // text.
    out += text[i++];
  }
  return out;
}

HtmlText parseHtml(std::string_view html) {
  HtmlText page;
  TextSink body;
  std::optional<HtmlLink> link;
  size_t i = 0;
  size_t textStart = 0;
  // Decodes the raw span [textStart, end) and feeds it to the body and to any open link.
  auto flushText = [&](size_t end) {
    if (end <= textStart) return;
    std::string text = decodeCharacterReferences(html.substr(textStart, end - textStart));
    body.add(text);
    if (link) link->text += text;
  };
  while (i < html.size()) {
    if (html[i] != '<') {
      ++i;
      continue;
    }
    // The text before every "<" is flushed before deciding what the "<" starts.
    flushText(i);
    if (html.substr(i, 4) == "<!--") {
      size_t end = html.find("-->", i + 4);
      i = end == std::string_view::npos ? html.size() : end + 3;
      textStart = i;
      continue;
    }
    // "<!DOCTYPE …>" and "<?…?>" are skipped up to the first ">".
    if (i + 1 < html.size() && (html[i + 1] == '!' || html[i + 1] == '?')) {
      size_t end = html.find('>', i);
      i = end == std::string_view::npos ? html.size() : end + 1;
      textStart = i;
      continue;
    }
    size_t at = i;
    std::optional<Tag> tag = readTag(html, i);
    if (!tag) {
      // textStart stays on the "<", so it is flushed later as text; the scan resumes just after
      // it.
      textStart = at;
      i = at + 1;
      continue;
    }
    textStart = i;
    // A closing tag of these with no opening falls through and, not being a block element, is
    // ignored.
    if (!tag->closing && (tag->name == "script" || tag->name == "style" || tag->name == "title")) {
      std::string_view raw = rawTextUntilClose(html, i, tag->name);
      if (tag->name == "title" && page.title.empty()) {
        page.title = collapsed(decodeCharacterReferences(raw));
      }
      textStart = i;
      continue;
    }
    if (tag->name == "a") {
      // Any a tag, opening or closing, ends the open link; an opening a without href leaves no
      // link open.
      if (link) page.links.push_back(std::move(*link));
      link.reset();
      if (!tag->closing) {
        auto href = tag->attributes.find("href");
        if (href != tag->attributes.end()) link = HtmlLink{"", href->second};
      }
      continue;
    }
    if (blockElements().count(tag->name)) body.lineBreak();
  }
  flushText(html.size());
  if (link) page.links.push_back(std::move(*link));
  // Link text was gathered raw across tags, so it is collapsed only now.
  for (HtmlLink& l : page.links) l.text = collapsed(l.text);
  page.text = body.take();
  return page;
}

}  // namespace ui::detail
