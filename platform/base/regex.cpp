#include "platform/base/regex.h"

#include <cstdint>

// Must be defined before pcre2.h is included, so the unsuffixed names resolve to the 8-bit (UTF-8)
// functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "platform/base/text.h"

namespace base {

struct Regex::Code {
  pcre2_code* code = nullptr;
  std::uint32_t groupCount = 0;  // capture groups, not counting the whole match
  ~Code() { pcre2_code_free(code); }
};

namespace {

struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// An empty string_view may carry a null data pointer, so a zero-length subject gets the address of
// a real empty literal instead.
PCRE2_SPTR subjectOf(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

// Runs one match; fills `match` from the match data when it succeeds.
bool runMatch(const pcre2_code* code, std::uint32_t groupCount, std::string_view text,
              std::size_t from, std::uint32_t options, RegexMatch* match) {
  // Sized from the pattern, so there is room for every group; a new block per call lets threads
  // share one Regex.
  MatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
  if (!data) return false;
  int rc = pcre2_match(code, subjectOf(text), text.size(), from, options, data.get(), nullptr);
  // No match and a matching error both come back negative, and both report false.
  if (rc < 0) return false;
  if (match == nullptr) return true;
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  // Groups past the highest one that took part (rc - 1) keep their default, unmatched state.
  match->groups.assign(groupCount + 1, RegexGroup{});
  for (std::uint32_t g = 0; g <= groupCount && g < static_cast<std::uint32_t>(rc); ++g) {
    PCRE2_SIZE begin = ovector[2 * g], end = ovector[2 * g + 1];
    // A group that did not take part reports PCRE2_UNSET and stays unmatched.
    if (begin == PCRE2_UNSET || end < begin) continue;
    RegexGroup& group = match->groups[g];
    group.matched = true;
    group.begin = begin;
    group.end = end;
    group.text.assign(text.substr(begin, end - begin));
  }
  return true;
}

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// PCRE2 spells a character code "\x{hhhh}"; patterns written for the phone also use "\uhhhh"
// and "\Uhhhhhhhh". Rewrites those and leaves every other escape as it is.
std::string withPcreEscapes(std::string_view pattern) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '\\' || i + 1 >= pattern.size()) {
      out.push_back(pattern[i]);
      continue;
    }
    char kind = pattern[i + 1];
    std::size_t digits = kind == 'u' ? 4 : kind == 'U' ? 8 : 0;
    std::size_t n = 0;
    while (n < digits && i + 2 + n < pattern.size() && isHex(pattern[i + 2 + n])) ++n;
    if (digits > 0 && n == digits) {
      out += "\\x{";
      out.append(pattern.substr(i + 2, digits));
      out += "}";
      i += 1 + digits;
    } else {
      out.append(pattern.substr(i, 2));
      ++i;
    }
  }
  return out;
}

}  // namespace

Regex::Regex(std::string_view pattern) : Regex(pattern, Options{}) {}

Regex::Regex(std::string_view pattern, Options options) {
  // PCRE2_MATCH_INVALID_UTF lets subjects holding bad UTF-8 still be searched instead of being
  // rejected.
  std::uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (options.caseInsensitive) flags |= PCRE2_CASELESS;
  if (options.multiline) flags |= PCRE2_MULTILINE;
  if (options.dotMatchesNewline) flags |= PCRE2_DOTALL;
  std::string source = withPcreEscapes(pattern);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  pcre2_code* code =
      pcre2_compile(subjectOf(source), source.size(), flags, &errorCode, &errorOffset, nullptr);
  // On failure error_ gets the message and offset, and code_ stays null.
  if (code == nullptr) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(errorCode, message, sizeof message);
    error_ = std::string(reinterpret_cast<const char*>(message)) + " at offset " +
             std::to_string(errorOffset);
    return;
  }
  auto compiled = std::make_shared<Code>();
  compiled->code = code;
  // Read once here, so runMatch can size each match's groups without asking PCRE2 again.
  pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &compiled->groupCount);
  code_ = std::move(compiled);
}

// Anchored at both ends, so the match has to span all of `text`.
bool Regex::matchesWhole(std::string_view text) const {
  return code_ && runMatch(code_->code, code_->groupCount, text, 0,
                           PCRE2_ANCHORED | PCRE2_ENDANCHORED, nullptr);
}

bool Regex::matches(std::string_view text) const {
  return code_ && runMatch(code_->code, code_->groupCount, text, 0, 0, nullptr);
}

std::optional<RegexMatch> Regex::firstMatch(std::string_view text, std::size_t from) const {
  // `from` may equal the size, so an empty match at the very end can still be found.
  if (!code_ || from > text.size()) return std::nullopt;
  RegexMatch match;
  if (!runMatch(code_->code, code_->groupCount, text, from, 0, &match)) return std::nullopt;
  return match;
}

std::vector<RegexMatch> Regex::allMatches(std::string_view text) const {
  std::vector<RegexMatch> out;
  if (!code_) return out;
  std::size_t from = 0;
  std::uint32_t options = 0;
  // Trace for "a*" on "ba": an empty match at [0,0]; the anchored non-empty retry at 0 fails, so
  // the search steps over "b"; "a" matches at [1,2]; an empty match at [2,2]; the retry at 2 fails
  // and ends the loop.
  while (from <= text.size()) {
    RegexMatch match;
    if (!runMatch(code_->code, code_->groupCount, text, from, options, &match)) {
      // A plain search that fails ends everything; so does a failed retry at the end of the text,
      // where there is no character left to step over.
      if (options == 0 || from >= text.size()) break;
      // No non-empty match where the empty one was: step over one character.
      decodeUtf8(text, from);
      options = 0;
      continue;
    }
    std::size_t end = match.end();
    bool empty = match.begin() == end;
    out.push_back(std::move(match));
    from = end;
    // After an empty match, look for a non-empty one at the same place before moving on.
    options = empty ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
  }
  return out;
}

std::string Regex::replaceAll(std::string_view text, std::string_view replacement) const {
  std::string out;
  std::size_t copied = 0;
  for (const RegexMatch& match : allMatches(text)) {
    // The text between the previous match and this one is copied unchanged.
    out.append(text.substr(copied, match.begin() - copied));
    for (std::size_t i = 0; i < replacement.size(); ++i) {
      char c = replacement[i];
      if (c == '\\' && i + 1 < replacement.size()) {
        out.push_back(replacement[++i]);
      } else if (c == '$' && i + 1 < replacement.size() && replacement[i + 1] >= '0' &&
                 replacement[i + 1] <= '9') {
        // Take digits while they still name a group.
        std::size_t group = static_cast<std::size_t>(replacement[++i] - '0');
        // Example with three groups ($0..$2): "$10" gives group 1's text followed by a literal
        // "0", because 10 names no group.
        while (i + 1 < replacement.size() && replacement[i + 1] >= '0' &&
               replacement[i + 1] <= '9') {
          std::size_t longer = group * 10 + static_cast<std::size_t>(replacement[i + 1] - '0');
          if (longer >= match.groups.size()) break;
          group = longer;
          ++i;
        }
        // A single digit that names no group adds nothing.
        if (group < match.groups.size()) out += match.groups[group].text;
      } else {
        out.push_back(c);
      }
    }
    copied = match.end();
  }
  // Copies the tail after the last match, or the whole text when nothing matched.
  out.append(text.substr(copied));
  return out;
}

}  // namespace base
