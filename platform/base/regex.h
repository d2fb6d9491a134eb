// Regular expressions on UTF-8 text (PCRE2 in UTF mode, with Unicode classes: \d, \w and
// [\u4e00-\u9fa5] work on characters, not bytes). Compile once, match many times; a Regex is
// immutable after construction and may be shared between threads. Offsets are in bytes of the
// subject; convert with utf16IndexOfByteOffset() where UTF-16 positions are needed.
// Invalid UTF-8 in a subject never matches as a character but does not stop matching.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

struct RegexGroup {
  bool matched = false;
  std::size_t begin = 0;  // byte offsets in the subject
  std::size_t end = 0;
  std::string text;
};

struct RegexMatch {
  // groups[0] is the whole match, groups[n] the n-th capture group.
  std::vector<RegexGroup> groups;

  std::size_t begin() const { return groups[0].begin; }
  std::size_t end() const { return groups[0].end; }
  const std::string& text() const { return groups[0].text; }
};

class Regex {
 public:
  struct Options {
    bool caseInsensitive = false;
    bool multiline = false;          // ^ and $ match at line breaks
    bool dotMatchesNewline = false;  // . matches line breaks too
  };

  // Compiles `pattern`. Besides PCRE2 syntax ("\x{hhhh}"), "\uhhhh" and "\Uhhhhhhhh" name
  // characters. On a bad
  // pattern the Regex is invalid: isValid() is false, error() says why, and nothing matches.
  explicit Regex(std::string_view pattern);
  Regex(std::string_view pattern, Options options);

  bool isValid() const { return code_ != nullptr; }
  const std::string& error() const { return error_; }

  // True when the whole of `text` matches.
  bool matchesWhole(std::string_view text) const;
  // True when some part of `text` matches.
  bool matches(std::string_view text) const;

  // The first match starting at or after byte `from`.
  std::optional<RegexMatch> firstMatch(std::string_view text, std::size_t from = 0) const;
  // Every non-overlapping match, left to right.
  std::vector<RegexMatch> allMatches(std::string_view text) const;

  // `text` with every match replaced by `replacement`, where "$0".."$9" (more digits while they
  // name a group) give a group's text and a backslash takes the next character literally.
  std::string replaceAll(std::string_view text, std::string_view replacement) const;

 private:
  struct Code;
  std::shared_ptr<const Code> code_;
  std::string error_;
};

}  // namespace base
