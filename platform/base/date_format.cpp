#include "platform/base/date_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "platform/base/clock.h"

namespace base {
namespace {

// Pattern text comes from ICU's SimpleDateFormat with CLDR's names. Zone offsets come from
// TimeZone, the same zone data every other date computation uses (ICU's own copy is older), so
// ICU always works on GMT calendars and is handed wall-clock times or fixed offsets.

constexpr std::int64_t kMillisPerDay = 86400000;
// 0001-01-01 and 9999-12-31 23:59:59.999 GMT, as TimeZone clamps.
constexpr double kEarliest = -62135596800.0;
constexpr double kLatest = 253402300799.999;
// The most patterns and rendered pieces a thread keeps; past that the oldest go.
constexpr std::size_t kPatternsPerThread = 16;
constexpr std::size_t kPiecesPerPart = 2048;

std::int64_t millisOf(double time) {
  if (std::isnan(time)) time = 0;
  time = std::fmin(std::fmax(time, kEarliest), kLatest);
  return static_cast<std::int64_t>(std::floor(time * 1000));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  return a / b - (a % b < 0 ? 1 : 0);
}

// What a pattern letter's text depends on. Letters ICU does not know are literal text.
enum class Depends { kNothing, kDay, kClock, kOffset };

Depends dependsOn(char letter) {
  if (std::strchr("GyYuUrQqMLwWdDFgEec", letter)) return Depends::kDay;
  if (std::strchr("abBhHkKmsSA", letter)) return Depends::kClock;
  if (std::strchr("zZOvVXx", letter)) return Depends::kOffset;
  return Depends::kNothing;
}

// The clock precision a letter shows, in milliseconds.
std::int64_t clockUnit(char letter) {
  if (letter == 'S' || letter == 'A') return 1;
  if (letter == 's') return 1000;
  if (letter == 'm' || letter == 'b' || letter == 'B') return 60000;
  return 3600000;
}

bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A run of one pattern letter, or literal text.
struct Token {
  Depends depends = Depends::kNothing;
  std::string text;  // the letters, or the literal text itself
};

std::vector<Token> tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  auto appendLiteral = [&](std::string_view text) {
    if (tokens.empty() || tokens.back().depends != Depends::kNothing) tokens.push_back(Token{});
    tokens.back().text += text;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == '\'') {
      // '' is a quote; otherwise quoted text runs to the next lone quote, with '' inside it.
      if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
        appendLiteral("'");
        i += 2;
        continue;
      }
      for (++i; i < pattern.size(); ++i) {
        if (pattern[i] != '\'') {
          appendLiteral(pattern.substr(i, 1));
        } else if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
          appendLiteral("'");
          ++i;
        } else {
          ++i;
          break;
        }
      }
    } else if (isAsciiLetter(c) && dependsOn(c) != Depends::kNothing) {
      std::size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      tokens.push_back(Token{dependsOn(c), std::string(pattern.substr(i, j - i))});
      i = j;
    } else {
      appendLiteral(pattern.substr(i, 1));
      ++i;
    }
  }
  return tokens;
}

// A token as ICU pattern text: literal text is quoted whole, a quote in it doubled.
void appendIcuPattern(std::string& out, const Token& token) {
  if (token.depends != Depends::kNothing) {
    out += token.text;
    return;
  }
  out += '\'';
  for (char c : token.text) out += c == '\'' ? "''" : std::string_view(&c, 1);
  out += '\'';
}

bool isNumeric(const Token& token) {
  char letter = token.text.empty() ? 0 : token.text[0];
  if (token.depends == Depends::kNothing || !std::strchr("yYuMLdDFwWgHhkKmsSA", letter)) {
    return false;
  }
  return (letter != 'M' && letter != 'L') || token.text.size() <= 2;
}

// The pattern ICU parses with. A numeric field next to another is read with exactly its width
// ("yyyyMMdd"); elsewhere ICU's strict parsing would want the full width of "dd" or "mm" while
// one or more digits are accepted, so such a field is shortened to one letter.
std::string parsePattern(const std::vector<Token>& tokens) {
  std::string out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token token = tokens[i];
    bool abutting =
        (i > 0 && isNumeric(tokens[i - 1])) || (i + 1 < tokens.size() && isNumeric(tokens[i + 1]));
    if (isNumeric(token) && !abutting && std::strchr("MLdHhkKms", token.text[0]) &&
        token.text.size() <= 2) {
      token.text.resize(1);
    }
    appendIcuPattern(out, token);
  }
  return out;
}

icu::Locale icuLocale(DateLocale locale) {
  return locale == DateLocale::kChinese ? icu::Locale("zh_CN") : icu::Locale("en_US_POSIX");
}

icu::UnicodeString fromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

int countSpaces(const icu::UnicodeString& text) {
  int count = 0;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    count += u_isUWhiteSpace(text.char32At(i)) ? 1 : 0;
  }
  return count;
}

// A formatter on a proleptic Gregorian GMT calendar (ICU switches to the Julian calendar before
// 1582 otherwise); nullptr when ICU refuses the pattern.
std::unique_ptr<icu::SimpleDateFormat> makeFormatter(const std::string& pattern,
                                                     DateLocale locale) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale where = icuLocale(locale);
  auto formatter = std::make_unique<icu::SimpleDateFormat>(fromUtf8(pattern), where, status);
  auto calendar =
      std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), where, status);
  calendar->setGregorianChange(-std::numeric_limits<double>::max(), status);
  if (U_FAILURE(status)) return nullptr;
  formatter->adoptCalendar(calendar.release());
  formatter->setLenient(false);
  return formatter;
}

// One stretch of a pattern whose text depends on one thing: the day, the time of day or the
// zone's offset. ICU takes one to two microseconds a date, too slow for long lists, so a part
// renders each value once and keeps the text.
class Part {
 public:
  explicit Part(Depends depends) : depends_(depends) {}

  Depends depends() const { return depends_; }

  void add(const Token& token) {
    appendIcuPattern(pattern_, token);
    if (token.depends == Depends::kNothing) literal_ += token.text;
    if (token.depends == Depends::kClock) unit_ = std::min(unit_, clockUnit(token.text[0]));
  }
  void prepare(DateLocale locale) {
    if (depends_ != Depends::kNothing) formatter_ = makeFormatter(pattern_, locale);
  }

  // `wall`: the moment's wall-clock milliseconds, as if the zone were GMT.
  void append(std::string& out, std::int64_t moment, std::int64_t wall, int offsetSeconds) {
    std::int64_t day = floorDiv(wall, kMillisPerDay);
    std::int64_t key = 0;
    switch (depends_) {
      case Depends::kNothing:
        out += literal_;
        return;
      case Depends::kDay:
        key = day;
        break;
      case Depends::kClock:
        key = wall - day * kMillisPerDay;
        key -= key % unit_;
        break;
      case Depends::kOffset:
        key = offsetSeconds;
        break;
    }
    auto found = rendered_.find(key);
    if (found == rendered_.end()) {
      if (rendered_.size() >= kPiecesPerPart) rendered_.clear();
      found = rendered_.emplace(key, render(key, moment, offsetSeconds)).first;
    }
    out += found->second;
  }

 private:
  std::string render(std::int64_t key, std::int64_t moment, int offsetSeconds) {
    if (!formatter_) return "";
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(formatter_->getCalendar()->clone());
    double at = static_cast<double>(depends_ == Depends::kDay ? key * kMillisPerDay : key);
    if (depends_ == Depends::kOffset) {
      calendar->adoptTimeZone(new icu::SimpleTimeZone(offsetSeconds * 1000, "GMT"));
      at = static_cast<double>(moment);
    }
    calendar->setTime(at, status);
    icu::UnicodeString text;
    icu::FieldPosition position(icu::FieldPosition::DONT_CARE);
    formatter_->format(*calendar, text, position);
    std::string out;
    return U_SUCCESS(status) ? text.toUTF8String(out) : out;
  }

  Depends depends_;
  std::int64_t unit_ = kMillisPerDay;  // the finest clock field's
  std::string pattern_;
  std::string literal_;
  std::unique_ptr<icu::SimpleDateFormat> formatter_;
  std::unordered_map<std::int64_t, std::string> rendered_;
};

struct CompiledFormat {
  CompiledFormat(std::string_view pattern, DateLocale locale) : pattern(pattern), locale(locale) {
    for (const Token& token : tokenize(pattern)) {
      bool literal = token.depends == Depends::kNothing;
      if (parts.empty() || (!literal && parts.back().depends() != token.depends)) {
        parts.emplace_back(token.depends);
      }
      parts.back().add(token);
    }
    for (Part& part : parts) part.prepare(locale);
  }

  std::string pattern;
  DateLocale locale;
  std::vector<Part> parts;
};

struct CompiledParse {
  CompiledParse(std::string_view pattern, DateLocale locale) : pattern(pattern), locale(locale) {
    std::vector<Token> tokens = tokenize(pattern);
    for (const Token& token : tokens) {
      hasOffset |= token.depends == Depends::kOffset;
      if (token.depends == Depends::kNothing) spaces += countSpaces(fromUtf8(token.text));
    }
    formatter = makeFormatter(parsePattern(tokens), locale);
  }

  // ICU's strict parsing still skips white space before a field and reads any script's digits;
  // our dates have only the pattern's spaces and ASCII digits.
  bool admits(const icu::UnicodeString& text) const {
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
      UChar32 c = text.char32At(i);
      if (u_isdigit(c) && (c < '0' || c > '9')) return false;
    }
    return countSpaces(text) == spaces;
  }

  std::string pattern;
  DateLocale locale;
  bool hasOffset = false;
  int spaces = 0;  // in the pattern's literal text
  std::unique_ptr<icu::SimpleDateFormat> formatter;
};

// This thread's compiled form of `pattern`, most recently used first. ICU formatters are not
// thread-safe, and making one costs far more than using it.
template <typename Compiled>
Compiled& compiled(std::string_view pattern, DateLocale locale) {
  thread_local std::vector<std::unique_ptr<Compiled>> cache;
  for (std::size_t i = 0; i < cache.size(); ++i) {
    if (cache[i]->pattern == pattern && cache[i]->locale == locale) {
      std::rotate(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(i),
                  cache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return *cache[0];
    }
  }
  if (cache.size() >= kPatternsPerThread) cache.pop_back();
  cache.insert(cache.begin(), std::make_unique<Compiled>(pattern, locale));
  return *cache[0];
}

}  // namespace

std::string formatDate(double time, std::string_view pattern, const TimeZone& zone,
                       DateLocale locale) {
  std::int64_t moment = millisOf(time);
  int offset = zone.offsetSeconds(time);
  std::int64_t wall = moment + std::int64_t{offset} * 1000;
  std::string out;
  for (Part& part : compiled<CompiledFormat>(pattern, locale).parts) {
    part.append(out, moment, wall, offset);
  }
  return out;
}

std::optional<double> parseDate(std::string_view text, std::string_view pattern,
                                const TimeZone& zone, DateLocale locale) {
  CompiledParse& parse = compiled<CompiledParse>(pattern, locale);
  if (!parse.formatter) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString input = fromUtf8(text);
  if (!parse.admits(input)) return std::nullopt;
  // "yy" reads within the 100 years starting 80 years before this one.
  DateParts centuryStart;
  centuryStart.year = TimeZone::gmt().partsAt(now()).year - 80;
  parse.formatter->set2DigitYearStart(TimeZone::gmt().timeOf(centuryStart).value_or(0) * 1000,
                                      status);
  // Fields the pattern lacks keep 2000-01-01 00:00:00.
  std::unique_ptr<icu::Calendar> calendar(parse.formatter->getCalendar()->clone());
  calendar->clear();
  calendar->set(2000, UCAL_JANUARY, 1, 0, 0, 0);
  icu::ParsePosition position(0);
  parse.formatter->parse(input, *calendar, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  UDate parsed = calendar->getTime(status);  // refuses impossible fields: the calendar is strict
  if (U_FAILURE(status)) return std::nullopt;
  if (parse.hasOffset) return parsed / 1000;  // the text's offset decides, not the zone
  DateParts parts;
  parts.year = calendar->get(UCAL_EXTENDED_YEAR, status);
  parts.month = calendar->get(UCAL_MONTH, status) + 1;
  parts.day = calendar->get(UCAL_DATE, status);
  parts.hour = calendar->get(UCAL_HOUR_OF_DAY, status);
  parts.minute = calendar->get(UCAL_MINUTE, status);
  parts.second = calendar->get(UCAL_SECOND, status);
  parts.millisecond = calendar->get(UCAL_MILLISECOND, status);
  if (U_FAILURE(status)) return std::nullopt;
  return zone.timeOf(parts);
}

std::string dateDescription(double time) {
  return formatDate(time, "yyyy-MM-dd HH:mm:ss Z", TimeZone::gmt());
}

}  // namespace base
