#include "platform/base/date_format.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/clock.h"

namespace base {
namespace {

struct Token {
  char letter = 0;  // 0 for literal text
  int count = 0;
  std::string literal;
};

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::vector<Token> tokenize(std::string_view pattern) {
  std::vector<Token> tokens;
  auto appendLiteral = [&](std::string_view text) {
    if (tokens.empty() || tokens.back().letter != 0) tokens.push_back(Token{});
    tokens.back().literal += text;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    if (c == '\'') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
        appendLiteral("'");
        i += 2;
        continue;
      }
      // Quoted text runs to the next lone quote; '' inside it is a quote.
      std::string quoted;
      ++i;
      while (i < pattern.size()) {
        if (pattern[i] == '\'') {
          if (i + 1 < pattern.size() && pattern[i + 1] == '\'') {
            quoted.push_back('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        quoted.push_back(pattern[i++]);
      }
      appendLiteral(quoted);
    } else if (isLetter(c)) {
      std::size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      tokens.push_back(Token{c, static_cast<int>(j - i), {}});
      i = j;
    } else {
      appendLiteral(pattern.substr(i, 1));
      ++i;
    }
  }
  return tokens;
}

struct Names {
  const char* monthsShort[12];
  const char* monthsFull[12];
  const char* weekdaysShort[7];  // Sunday first
  const char* weekdaysFull[7];
  const char* weekdaysNarrow[7];
  const char* amPm[2];
};

const Names& namesFor(DateLocale locale) {
  static const Names kPosix = {
      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
      {"January", "February", "March", "April", "May", "June", "July", "August", "September",
       "October", "November", "December"},
      {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
      {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      {"S", "M", "T", "W", "T", "F", "S"},
      {"AM", "PM"},
  };
  static const Names kChinese = {
      {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月", "12月"},
      {"一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月",
       "十二月"},
      {"周日", "周一", "周二", "周三", "周四", "周五", "周六"},
      {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"},
      {"日", "一", "二", "三", "四", "五", "六"},
      {"上午", "下午"},
  };
  return locale == DateLocale::kChinese ? kChinese : kPosix;
}

std::string padded(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

std::string offsetText(int offsetSeconds, int count) {
  int minutes = std::abs(offsetSeconds) / 60;
  std::string sign = offsetSeconds < 0 ? "-" : "+";
  std::string hh = padded(minutes / 60, 2), mm = padded(minutes % 60, 2);
  if (count == 4) return offsetSeconds == 0 ? "GMT" : "GMT" + sign + hh + ":" + mm;
  if (count >= 5) return offsetSeconds == 0 ? "Z" : sign + hh + ":" + mm;
  return sign + hh + mm;
}

void appendField(std::string& out, const Token& t, const DateParts& p, int offsetSeconds,
                 const Names& names) {
  switch (t.letter) {
    case 'y':
      out += t.count == 2 ? padded(p.year % 100, 2) : padded(p.year, t.count);
      return;
    case 'M':
    case 'L':
      if (t.count == 3) {
        out += names.monthsShort[p.month - 1];
      } else if (t.count >= 4) {
        out += names.monthsFull[p.month - 1];
      } else {
        out += padded(p.month, t.count);
      }
      return;
    case 'd':
      out += padded(p.day, t.count);
      return;
    case 'H':
      out += padded(p.hour, t.count);
      return;
    case 'h':
      out += padded(p.hour % 12 == 0 ? 12 : p.hour % 12, t.count);
      return;
    case 'k':
      out += padded(p.hour == 0 ? 24 : p.hour, t.count);
      return;
    case 'K':
      out += padded(p.hour % 12, t.count);
      return;
    case 'm':
      out += padded(p.minute, t.count);
      return;
    case 's':
      out += padded(p.second, t.count);
      return;
    case 'S': {
      std::string millis = padded(p.millisecond, 3);
      out += t.count <= 3 ? millis.substr(0, static_cast<std::size_t>(t.count))
                          : millis + std::string(static_cast<std::size_t>(t.count - 3), '0');
      return;
    }
    case 'E':
      if (t.count == 4) {
        out += names.weekdaysFull[p.weekday - 1];
      } else if (t.count == 5) {
        out += names.weekdaysNarrow[p.weekday - 1];
      } else {
        out += names.weekdaysShort[p.weekday - 1];
      }
      return;
    case 'a':
      out += names.amPm[p.hour >= 12 ? 1 : 0];
      return;
    case 'Z':
      out += offsetText(offsetSeconds, t.count);
      return;
    default:
      out.append(static_cast<std::size_t>(t.count), t.letter);
      return;
  }
}

bool isNumericField(const Token& t) {
  switch (t.letter) {
    case 'M':
    case 'L':
      return t.count <= 2;
    case 'y':
    case 'd':
    case 'H':
    case 'h':
    case 'k':
    case 'K':
    case 'm':
    case 's':
    case 'S':
      return true;
    default:
      return false;
  }
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Reads the text at `pos` while parsing; every step reports whether it matched.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }

  bool literal(std::string_view expected) {
    if (text_.substr(pos_, expected.size()) != expected) return false;
    pos_ += expected.size();
    return true;
  }

  // Between minDigits and maxDigits digits.
  bool number(int minDigits, int maxDigits, int* value, int* digits) {
    int n = 0, v = 0;
    while (n < maxDigits && pos_ < text_.size() && isDigit(text_[pos_])) {
      v = v * 10 + (text_[pos_++] - '0');
      ++n;
    }
    if (n < minDigits) return false;
    *value = v;
    *digits = n;
    return true;
  }

  // Index of the longest of `names` found at the reading position, or -1.
  int oneOf(const char* const* names, int count) {
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < count; ++i) {
      std::string_view name = names[i];
      if (name.size() > bestLength &&
          equalsIgnoringAsciiCase(text_.substr(pos_, name.size()), name)) {
        best = i;
        bestLength = name.size();
      }
    }
    pos_ += bestLength;
    return best;
  }

  // "Z", "GMT", "GMT+08:00", "+0800", "+08:00", "+08".
  bool offset(int* seconds) {
    if (literal("Z")) {
      *seconds = 0;
      return true;
    }
    bool gmt = literal("GMT") || literal("UTC");
    if (pos_ >= text_.size() || (text_[pos_] != '+' && text_[pos_] != '-')) {
      *seconds = 0;
      return gmt;
    }
    int sign = text_[pos_++] == '-' ? -1 : 1;
    int hours = 0, minutes = 0, digits = 0;
    if (!number(2, 2, &hours, &digits)) return false;
    literal(":");
    if (pos_ < text_.size() && isDigit(text_[pos_]) && !number(2, 2, &minutes, &digits)) {
      return false;
    }
    if (hours > 23 || minutes > 59) return false;
    *seconds = sign * (hours * 3600 + minutes * 60);
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

int yearFromTwoDigits(int twoDigits) {
  // Within the 100 years starting 80 years before now, as the phone reads "yy".
  int start = TimeZone::gmt().partsAt(now()).year - 80;
  int year = start - start % 100 + twoDigits;
  return year < start ? year + 100 : year;
}

}  // namespace

std::string formatDate(double time, std::string_view pattern, const TimeZone& zone,
                       DateLocale locale) {
  DateParts parts = zone.partsAt(time);
  int offset = zone.offsetSeconds(time);
  const Names& names = namesFor(locale);
  std::string out;
  for (const Token& t : tokenize(pattern)) {
    if (t.letter == 0) {
      out += t.literal;
    } else {
      appendField(out, t, parts, offset, names);
    }
  }
  return out;
}

std::optional<double> parseDate(std::string_view text, std::string_view pattern,
                                const TimeZone& zone, DateLocale locale) {
  std::vector<Token> tokens = tokenize(pattern);
  const Names& names = namesFor(locale);
  Reader reader(text);
  DateParts parts;
  std::optional<int> offset;
  std::optional<int> hour12;  // from h or K
  std::optional<bool> pm;
  for (std::size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.letter == 0) {
      if (!reader.literal(t.literal)) return std::nullopt;
      continue;
    }
    if (isNumericField(t)) {
      bool abutting = k + 1 < tokens.size() && isNumericField(tokens[k + 1]);
      int maxDigits = t.letter == 'y' ? std::max(4, t.count) : t.letter == 'S' ? 9 : 2;
      if (t.count > maxDigits) maxDigits = t.count;
      int minDigits = abutting ? t.count : 1;
      if (abutting) maxDigits = t.count;
      int value = 0, digits = 0;
      if (!reader.number(minDigits, maxDigits, &value, &digits)) return std::nullopt;
      switch (t.letter) {
        case 'y':
          parts.year = t.count == 2 && digits == 2 ? yearFromTwoDigits(value) : value;
          break;
        case 'M':
        case 'L':
          parts.month = value;
          break;
        case 'd':
          parts.day = value;
          break;
        case 'H':
          parts.hour = value;
          break;
        case 'k':
          if (value < 1 || value > 24) return std::nullopt;
          parts.hour = value % 24;
          break;
        case 'h':
          if (value < 1 || value > 12) return std::nullopt;
          hour12 = value % 12;
          break;
        case 'K':
          if (value > 11) return std::nullopt;
          hour12 = value;
          break;
        case 'm':
          parts.minute = value;
          break;
        case 's':
          parts.second = value;
          break;
        case 'S':
          for (int n = digits; n < 3; ++n) value *= 10;
          for (int n = digits; n > 3; --n) value /= 10;
          parts.millisecond = value;
          break;
      }
      continue;
    }
    switch (t.letter) {
      case 'M':
      case 'L': {
        int month = reader.oneOf(t.count == 3 ? names.monthsShort : names.monthsFull, 12);
        if (month < 0) return std::nullopt;
        parts.month = month + 1;
        break;
      }
      case 'E': {
        const char* const* list = t.count == 4   ? names.weekdaysFull
                                  : t.count == 5 ? names.weekdaysNarrow
                                                 : names.weekdaysShort;
        if (reader.oneOf(list, 7) < 0) return std::nullopt;  // read, but the date decides
        break;
      }
      case 'a': {
        int marker = reader.oneOf(names.amPm, 2);
        if (marker < 0) return std::nullopt;
        pm = marker == 1;
        break;
      }
      case 'Z': {
        int seconds = 0;
        if (!reader.offset(&seconds)) return std::nullopt;
        offset = seconds;
        break;
      }
      default:
        if (!reader.literal(std::string(static_cast<std::size_t>(t.count), t.letter))) {
          return std::nullopt;
        }
    }
  }
  if (!reader.atEnd()) return std::nullopt;
  if (hour12) parts.hour = *hour12 + (pm.value_or(false) ? 12 : 0);
  if (offset) {
    std::optional<double> wall = TimeZone::gmt().timeOf(parts);
    if (!wall) return std::nullopt;
    return *wall - *offset;
  }
  return zone.timeOf(parts);
}

std::string dateDescription(double time) {
  return formatDate(time, "yyyy-MM-dd HH:mm:ss Z", TimeZone::gmt());
}

}  // namespace base
