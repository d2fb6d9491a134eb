/*
 * Turns a yuan amount into fen by splitting its text at the first '.'. The whole part must be all
 * digits. Fraction digits past the second must be zeros. The result is the whole part times 100
 * plus the first two fraction digits.
 */
#include "tvl_ios/credit/TVLChargeAmount.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

namespace {

// With 13 digits the largest result is under 10^15 fen, well inside long long.
constexpr size_t kMaxYuanDigits = 13;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  size_t begin = text.find_first_not_of(kBlanks);
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(kBlanks) - begin + 1);
}

}  // namespace

std::optional<long long> TVLAmountInFen(const base::Value& yuan) {
  if (!yuan.is_string() && !yuan.is_number()) return std::nullopt;
  // A number's shortest decimal text: 6.5 is "6.5", never 6.4999...
  std::string text = base::stringValue(yuan);
  std::string_view number = trimmed(text);
  size_t point = number.find('.');
  std::string_view whole = number.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
  // For example, "." and blank text fail here, while ".5" gives 50 and "6." gives 600.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (whole.size() > kMaxYuanDigits) return std::nullopt;
  long long fen = 0;
  for (char c : whole) {
    if (!isDigit(c)) return std::nullopt;
    fen = fen * 10 + (c - '0');
  }
  for (size_t i = 0; i < fraction.size(); ++i) {
    char c = fraction[i];
    if (!isDigit(c)) return std::nullopt;
    // "6.555" fails at its third fraction digit, while "6.500" passes.
    if (i >= 2 && c != '0') return std::nullopt;
  }
  // Appends two fraction digits, padding with zeros: "6.5" gives 6, then 65, then 650.
  for (size_t i = 0; i < 2; ++i) fen = fen * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
  return fen;
}
