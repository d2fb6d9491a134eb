#include "platform/base/regex.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(RegexTest, MatchesWholeTextWithCjkRangesAndPhoneNumbers) {
  Regex chinese("^[\u4e00-\u9fa5]+$");
  Regex escaped("^[\\u4e00-\\u9fa5]+$");  // the escape forms, read by the engine
  Regex pcreEscaped("^[\\x{4e00}-\\x{9fa5}]+$");
  Regex mobile("^1\\d{10}$");
  Regex scheme("^\\w+:");
  struct {
    const Regex& regex;
    std::string text;
    bool whole;
  } cases[] = {
      {chinese, "小明", true},
      {chinese, "小明a", false},
      {chinese, "", false},
      {chinese, "😀", false},
      {escaped, "张三丰", true},
      {escaped, "abc", false},
      {pcreEscaped, "张三丰", true},
      {pcreEscaped, "abc", false},
      {Regex("\\\\u4e00"), "\\u4e00", true},  // an escaped backslash stays one
      {Regex("\\U0001F600"), "😀", true},
      {mobile, "13812345678", true},
      {mobile, "23812345678", false},
      {mobile, "1381234567", false},
      {mobile, "138123456789", false},
      {mobile, "1381234567\n", false},
      {scheme, "http://x", false},
      {Regex("\\w+"), "中文abc", true},
      {Regex("a.c"), "a中c", true},
  };
  for (const auto& c : cases) {
    // Validity is checked first, so a bad pattern fails with its compile error instead of as a
    // wrong result.
    ASSERT_TRUE(c.regex.isValid()) << c.regex.error();
    EXPECT_EQ(c.regex.matchesWhole(c.text), c.whole) << c.text;
  }
  EXPECT_TRUE(scheme.matches("weixin://pay"));
  EXPECT_FALSE(scheme.matches("/relative/path"));
}

TEST(RegexTest, FindsAndReplacesEveryMatch) {
  Regex digits("(\\d+)([a-z]?)");
  std::string text = "共3人，12a张票，中";
  auto first = digits.firstMatch(text);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->text(), "3");
  // 共 takes three bytes, so the digit starts at byte 3.
  EXPECT_EQ(first->begin(), 3u);  // bytes
  // The optional second group counts as matched, with empty text, when it takes no character.
  EXPECT_TRUE(first->groups[2].matched);
  EXPECT_EQ(first->groups[2].text, "");

  auto all = digits.allMatches(text);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].groups[1].text, "12");
  EXPECT_EQ(all[1].groups[2].text, "a");
  // Searching on from the end of the last match finds nothing more.
  EXPECT_FALSE(digits.firstMatch(text, all[1].end()).has_value());

  EXPECT_EQ(digits.replaceAll(text, "<$1|$2>"), "共<3|>人，<12|a>张票，中");
  // "\\$" gives a literal dollar sign, and $0 gives the whole match.
  EXPECT_EQ(digits.replaceAll(text, "\\$$0"), "共$3人，$12a张票，中");
  EXPECT_EQ(Regex("\\s+").replaceAll(" a  b ", ""), "ab");
  // Empty matches step over whole characters.
  EXPECT_EQ(Regex("x*").replaceAll("中a", "-"), "-中-a-");
  // x* matches empty before 中, before a and at the end: three matches, none inside 中's bytes.
  EXPECT_EQ(Regex("x*").allMatches("中a").size(), 3u);
}

TEST(RegexTest, OptionsBadPatternsAndInvalidText) {
  Regex caseless("^abc$", {.caseInsensitive = true});
  EXPECT_TRUE(caseless.matchesWhole("ABC"));
  Regex lines("^b$", {.multiline = true});
  EXPECT_TRUE(lines.matches("a\nb\nc"));

  // An unfinished class fails to compile; then matching finds nothing and replaceAll returns the
  // text unchanged.
  Regex bad("([a-");
  EXPECT_FALSE(bad.isValid());
  EXPECT_FALSE(bad.error().empty());
  EXPECT_FALSE(bad.matches("a"));
  EXPECT_TRUE(bad.allMatches("a").empty());
  EXPECT_EQ(bad.replaceAll("abc", "x"), "abc");

  // Invalid UTF-8 never matches as a character but matching goes on around it.
  std::string broken = "a\xFF\xFE中";
  // Only 中 is in the range. '.' matches a and 中 but neither invalid byte, so a whole-text match
  // fails.
  EXPECT_EQ(Regex("[\u4e00-\u9fa5]").allMatches(broken).size(), 1u);
  EXPECT_EQ(Regex(".").allMatches(broken).size(), 2u);
  EXPECT_FALSE(Regex("^.+$").matchesWhole(broken));
}

}  // namespace
}  // namespace base
