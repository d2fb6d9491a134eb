/*
 * Tests format, a printf-style formatter that also accepts %@ for any argument, Value members
 * included; each case pairs a call with its expected text.
 */
#include "platform/base/format.h"

#include <cstddef>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"

namespace base {
namespace {

// Length modifiers are honoured: %d keeps 32 bits, so 5000000000 minus 2^32 prints as 705032704,
// and %hhd and %hd wrap 300 to 44 and 70000 to 4464. Exact halves round to even, so %.f gives 22,
// 24 and 2. Strings passed to numeric specifiers are read up to the first non-numeric character.
// Missing arguments print 0 or "(null)", and unknown or trailing % sequences stay literal.
TEST(FormatTest, TakesTheSystemsFormatStringsAsWritten) {
  const std::size_t limit = 20;
  Value answer = {{"count", 3}, {"name", "小明"}, {"price", 12.5}, {"flag", true}};
  struct Case {
    std::string got, expected;
  } cases[] = {
      {format("最多只能输入%zd个字哦！", limit), "最多只能输入20个字哦！"},
      {format("%@人", member(answer, "count")), "3人"},
      {format("你好，%@", member(answer, "name")), "你好，小明"},
      {format("%@", member(answer, "price")), "12.5"},
      {format("%@", member(answer, "flag")), "1"},
      {format("%@", member(answer, "missing")), "(null)"},
      {format("%@", nullptr), "(null)"},
      {format("%@", 7), "7"},
      {format("%@", 2.0), "2"},
      {format("%@ and %@", std::string("a"), "b"), "a and b"},
      {format("%d|%i|%u", -5, 6, 7u), "-5|6|7"},
      {format("%ld|%lld|%lu|%zu", -1L, 1LL << 40, 9UL, limit), "-1|1099511627776|9|20"},
      {format("%d", 5000000000LL), "705032704"},
      {format("%ld", 5000000000LL), "5000000000"},
      {format("%f", 1.5), "1.500000"},
      {format("%.1f", 2.25), "2.2"},
      {format("%.2f", 3.14159), "3.14"},
      {format("%.8f", 116.397128), "116.39712800"},
      {format("%.f|%.f|%.f", 22.5, 23.5, 1.5), "22|24|2"},
      {format("%02d:%02d", 5, 7), "05:07"},
      {format("%02x%02x", 0xAB, 0x5), "ab05"},
      {format("%x|%X", 255, 255), "ff|FF"},
      {format("100%%"), "100%"},
      {format("%s", "plain"), "plain"},
      {format("%5s|%-5s|", "ab", "cd"), "   ab|cd   |"},
      {format("%.1fkm", 12345 / 1000.0), "12.3km"},
      {format("%d", member(answer, "count")), "3"},
      {format("%d", "42abc"), "42"},
      {format("%.1f", "3.25"), "3.2"},
      {format("%d", 3.9), "3"},
      {format("%2$@ %1$@", "world", "hello"), "hello world"},
      {format("%*d", 4, 7), "   7"},
      {format("%c%C", 'A', 0x4E2D), "A中"},
      {format("%d %d", 1), "1 0"},
      {format("%@ %@", "x"), "x (null)"},
      {format("%y|%k"), "%y|%k"},
      {format("trailing %"), "trailing %"},
      {format("%hhd|%hd", 300, 70000), "44|4464"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(FormatTest, ExtraArgumentsAreIgnoredAndLongTextIsWhole) {
  EXPECT_EQ(format("no specifiers", 1, "two"), "no specifiers");
  std::string longText(1000, 'x');
  // No fixed buffer cuts the text: 1000 characters plus two brackets give 1002, and a width of 300
  // gives exactly 300.
  EXPECT_EQ(format("[%@]", longText).size(), 1002u);
  EXPECT_EQ(format("%300d", 1).size(), 300u);
}

// Widths and precisions taken from arguments are clamped, the most negative integer included.
TEST(FormatTest, StarWidthsAndPrecisionsAreClamped) {
  const long long min = std::numeric_limits<long long>::min();
  const long long max = std::numeric_limits<long long>::max();
  // The width is capped at 4096 even for the most negative value, which cannot be negated without
  // overflow.
  std::string wide = format("%*d", min, 1);
  EXPECT_EQ(wide.size(), 4096u);
  EXPECT_EQ(wide.front(), '1');  // a negative width pads on the right
  EXPECT_EQ(format("%*d", max, 1).size(), 4096u);
  EXPECT_EQ(format("%.*f", min, 1.5), "1.500000");
  // Precision is capped at 4096 digits, so with the leading "1." the result is 4098 characters. A
  // negative precision counts as none and falls back to six places.
  EXPECT_EQ(format("%.*f", max, 1.5).size(), 4098u);
  EXPECT_EQ(format("%-*d|", -3, 1), "1  |");
}

}  // namespace
}  // namespace base
