/*
 * Checks text helpers on UTF-8 strings: lengths, prefixes and offsets in UTF-16 units or bytes,
 * conversion between encodings, invalid bytes, case, whitespace, grouping into user-perceived
 * characters, percent escaping and digests. Cuts never split a character: a prefix that would end
 * inside one leaves it out.
 */
#include "platform/base/text.h"

#include <gtest/gtest.h>

#include "platform/base/composed_characters.h"
#include "platform/base/digest.h"
#include "platform/base/percent_escape.h"
#include "platform/base/regex.h"

namespace base {
namespace {

// "a", "中", "😀" (a surrogate pair), "b".
const std::string kMixed = "a中😀b";

TEST(TextTest, CountsAndCutsInUtf16UnitsWithoutSplittingPairs) {
  EXPECT_EQ(utf16Length(""), 0u);
  // a, 中 and b take one unit each and the emoji takes two: 5.
  EXPECT_EQ(utf16Length(kMixed), 5u);
  EXPECT_EQ(utf16Length("最多只能输入"), 6u);
  struct Cut {
    std::size_t units;
    std::string prefix;
  } cuts[] = {{0, ""}, {1, "a"}, {2, "a中"}, {3, "a中"}, {4, "a中😀"}, {5, kMixed}, {99, kMixed}};
  // A cut at 3 units would end inside the emoji's pair, so the prefix stops after 中.
  for (const auto& c : cuts) EXPECT_EQ(utf16Prefix(kMixed, c.units), c.prefix) << c.units;
  // Cut by bytes ("units" here): a character whose bytes do not all fit is left out whole.
  const Cut byteCuts[] = {{0, ""},    {1, "a"},    {3, "a"},    {4, "a中"},
                          {7, "a中"}, {8, "a中😀"}, {9, kMixed}, {99, kMixed}};
  // a is 1 byte, 中 3, the emoji 4 and b 1. So 4 bytes give "a中", 8 bytes add the emoji, and 7
  // bytes would split it.
  for (const auto& c : byteCuts) EXPECT_EQ(utf8Prefix(kMixed, c.units), c.prefix) << c.units;
  // The truncated sequence is kept or dropped as one piece of two bytes: 2 bytes cannot hold it, 3
  // can.
  EXPECT_EQ(utf8Prefix("a\xE4\xB8z", 2), "a");
  EXPECT_EQ(utf8Prefix("a\xE4\xB8z", 3), "a\xE4\xB8");

  EXPECT_EQ(utf16Substring(kMixed, 1, 3), "中😀");
  EXPECT_EQ(utf16Substring(kMixed, 3, 2), "b");  // starts inside the pair
  EXPECT_EQ(utf16Substring(kMixed, 2, 1), "");   // half a pair
  EXPECT_EQ(utf16Substring(kMixed, 9, 1), "");
  // SIZE_MAX as the length takes everything to the end.
  EXPECT_EQ(utf16Substring(kMixed, 1, SIZE_MAX), "中😀b");

  // Index 2 lies after a and 中, that is 1 + 3 = byte 4.
  EXPECT_EQ(byteOffsetOfUtf16Index(kMixed, 2), 4u);
  EXPECT_EQ(byteOffsetOfUtf16Index(kMixed, 3), 4u);  // inside the pair: its start
  EXPECT_EQ(byteOffsetOfUtf16Index(kMixed, 4), 8u);
  EXPECT_EQ(byteOffsetOfUtf16Index(kMixed, 50), kMixed.size());
  // Byte 8 lies after the emoji, at unit 1 + 1 + 2 = 4. A byte inside the emoji also maps to 4,
  // the unit after it, not to its start at 2.
  EXPECT_EQ(utf16IndexOfByteOffset(kMixed, 8), 4u);
  EXPECT_EQ(utf16IndexOfByteOffset(kMixed, 5), 4u);  // inside the emoji's bytes
}

TEST(TextTest, ConvertsBetweenEncodingsAndSurvivesInvalidInput) {
  EXPECT_EQ(toUtf16(kMixed), u"a中😀b");
  EXPECT_EQ(fromUtf16(u"a中😀b"), kMixed);
  EXPECT_EQ(fromUtf32(toUtf32(kMixed)), kMixed);
  // A lone high surrogate converts to U+FFFD.
  EXPECT_EQ(fromUtf16(std::u16string(u"x") + char16_t(0xD83D) + u"y"), "x\uFFFDy");

  const std::string invalid[] = {"\xFF",         "a\xC3",    "\xE4\xB8",
                                 "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80"};
  for (const std::string& bad : invalid) {
    // Each sample is rejected, sanitizes into valid UTF-8, and still counts as at least one unit.
    EXPECT_FALSE(isValidUtf8(bad));
    EXPECT_TRUE(isValidUtf8(sanitizeUtf8(bad)));
    EXPECT_GT(utf16Length(bad), 0u);
  }
  // A truncated sequence is one U+FFFD, and one unit that cuts keep whole.
  EXPECT_EQ(sanitizeUtf8("a\xE4\xB8z"), "a\uFFFDz");
  EXPECT_EQ(utf16Length("a\xE4\xB8z"), 3u);
  EXPECT_EQ(utf16Prefix("a\xE4\xB8z", 2), "a\xE4\xB8");
  EXPECT_TRUE(isValidUtf8("\uFFFD"));
}

TEST(TextTest, CaseAndWhitespace) {
  // Latin, Greek, Cyrillic and full-width letters are lowered; ß and CJK stay as they are.
  EXPECT_EQ(lowercase("ÄBC Straße ΑΒΓ ПРИВЕТ ＡＢ 中文"), "äbc straße αβγ привет ａｂ 中文");
  EXPECT_EQ(uppercase("abc"), "ABC");
  EXPECT_EQ(findIgnoringCase("Hello WORLD", "world"), 6u);
  // The offset is in bytes: 中文 takes 6.
  EXPECT_EQ(findIgnoringCase("中文ÄB", "äb"), 6u);
  // An empty needle finds nothing, not offset 0.
  EXPECT_FALSE(findIgnoringCase("abc", "").has_value());
  EXPECT_TRUE(containsIgnoringCase("小明 Xiao", "xIAO"));
  EXPECT_FALSE(containsIgnoringCase("abc", "abcd"));

  // An ideographic space counts as whitespace, but trimWhitespace keeps newlines, so the next text
  // stays whole.
  EXPECT_EQ(trimWhitespace("\u3000 你好 \t"), "你好");
  EXPECT_EQ(trimWhitespace("\n x \n"), "\n x \n");
  EXPECT_EQ(trimWhitespaceAndNewlines("\r\n\u2006 x y \u2028"), "x y");
  EXPECT_EQ(trimWhitespaceAndNewlines("   "), "");
}

TEST(ComposedCharactersTest, GroupsWhatAReaderSeesAsOneCharacter) {
  struct {
    std::string text;
    std::size_t count;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"中文", 2},
      {"e\u0301", 1},                    // e + combining acute
      {"😀", 1},                          // surrogate pair
      {"👍🏽", 1},                   // skin tone
      {"👨‍👩‍👧‍👦", 1},  // ZWJ family
      {"❤️", 1},                     // variation selector
      {"1\uFE0F\u20E3", 1},              // keycap
      {"🇨🇳🇺🇸", 2},                       // two flags
      {"🇨🇳🇺", 2},                        // a flag and a lone indicator
      {"\r\n", 1},
      {"a\u0301\u0302b", 2},
      {"\xFF\xFE", 2},
  };
  // Marks, modifiers, joiners, keycaps, flag pairs and CRLF stay with what they follow. A lone
  // regional indicator stands alone, and each invalid byte counts by itself.
  for (const auto& c : cases) EXPECT_EQ(composedCharacterCount(c.text), c.count) << c.text;

  std::string text = "a👍🏽中";
  EXPECT_EQ(composedCharacters(text), (std::vector<std::string>{"a", "👍🏽", "中"}));
  // Ranges are {start, length} in UTF-16 units; the thumb and its tone are two pairs, 4 units,
  // starting at 1.
  EXPECT_EQ(composedCharacterRanges(text), (std::vector<Utf16Range>{{0, 1}, {1, 4}, {5, 1}}));
  EXPECT_EQ(rangeOfComposedCharacterAt(text, 3), (Utf16Range{1, 4}));
  // Past the end gives an empty range at the text's length, 6.
  EXPECT_EQ(rangeOfComposedCharacterAt(text, 9), (Utf16Range{6, 0}));
  // The count is in whole groups, and a count larger than the text has gives the whole text.
  EXPECT_EQ(composedCharacterPrefix(text, 2), "a👍🏽");
  EXPECT_EQ(composedCharacterPrefix(text, 7), text);
}

TEST(ComposedCharactersTest, KeepsSequencesSyllablesAndClustersWhole) {
  const std::string family =
      "👨🏻‍👩🏼‍👧🏽‍👦🏾";  // ZWJ family with skin tones
  struct {
    std::string text;
    std::vector<std::string> characters;
  } cases[] = {
      {family + "x", {family, "x"}},
      {"🇨🇳🇯🇵", {"🇨🇳", "🇯🇵"}},
      {"🏴󠁧󠁢󠁥󠁮󠁧󠁿!",
       {"🏴󠁧󠁢󠁥󠁮󠁧󠁿", "!"}},  // a tag sequence flag
      // Hangul syllables spelled with conjoining jamo.
      {"\u1112\u1161\u11AB\u1100\u1173\u11AF", {"\u1112\u1161\u11AB", "\u1100\u1173\u11AF"}},
      {"क्षिन", {"क्षि", "न"}},  // a Devanagari conjunct with its vowel sign
      {"কি", {"কি"}},          // a Bengali consonant with its vowel sign
      {"#\uFE0F\u20E3"
       "1",
       {"#\uFE0F\u20E3", "1"}},        // keycap
      {"a\u200Db", {"a\u200D", "b"}},  // a joiner joins emoji only
  };
  for (const auto& c : cases) EXPECT_EQ(composedCharacters(c.text), c.characters) << c.text;

  // Ranges count UTF-16 units: four people of two pairs each and three joiners.
  std::string text = "x" + family + "y";
  // 4 × 4 + 3 = 19 units for the family, so y starts at unit 20.
  EXPECT_EQ(composedCharacterRanges(text), (std::vector<Utf16Range>{{0, 1}, {1, 19}, {20, 1}}));
  EXPECT_EQ(rangeOfComposedCharacterAt(text, 10), (Utf16Range{1, 19}));
  EXPECT_EQ(composedCharacterPrefix(text, 2), "x" + family);
  EXPECT_EQ(composedCharacterCount("안녕\u1100\u1161\u11A8"), 3u);
}

TEST(PercentEscapeTest, EscapesWithTheGivenSet) {
  // URL-legal characters minus the reserved ones, so each reserved character and any non-ASCII
  // byte is escaped.
  CharacterSet form = CharacterSet::urlLegal().without("!*'();:@&=+$,/?%#[]");
  EXPECT_EQ(percentEscape("a b&c=d/e?f#中", form), "a%20b%26c%3Dd%2Fe%3Ff%23%E4%B8%AD");
  EXPECT_EQ(percentEscape("x-y_z.~", form), "x-y_z.~");
  EXPECT_EQ(percentEscape("a=1&b=2 3", CharacterSet::urlQueryAllowed()), "a=1&b=2%203");
  // _ and . fall outside alphanumerics plus the hyphen, so they are escaped.
  EXPECT_EQ(percentEscape("AZaz09-_.", CharacterSet::alphanumerics().with("-")), "AZaz09-%5F%2E");
  EXPECT_EQ(percentEscape("\xFF", CharacterSet::alphanumerics()), "%FF");
}

TEST(PercentEscapeTest, DecodesAndReportsInvalidEscapes) {
  // A plus sign stays a plus and is not read as a space; lowercase hex is accepted too.
  EXPECT_EQ(percentDecode("a%20b%E4%B8%AD+"), "a b中+");
  EXPECT_EQ(percentDecode("%e4%b8%ad"), "中");
  EXPECT_EQ(percentDecode(""), "");
  const char* invalid[] = {"%", "%4", "abc%zz", "%G0", "%E4%B8", "%FF"};
  // Decoding fails on a bare or short %, non-hex digits, or decoded bytes that are not valid
  // UTF-8.
  for (const char* text : invalid) EXPECT_FALSE(percentDecode(text).has_value()) << text;
}

TEST(PercentEscapeTest, LenientDecodingKeepsBrokenEscapesAsWritten) {
  EXPECT_EQ(percentDecodeLeniently("a%20b%zz%4"), "a b%zz%4");
  // A % without two hex digits stays as written, and %FF still decodes to its raw byte.
  EXPECT_EQ(percentDecodeLeniently("%%41%FF"), "%A\xFF");
}

TEST(DigestTest, Md5AndUuid) {
  EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"),
            "9e107d9d372bb6826bd81d3542a419d6");
  EXPECT_EQ(md5Hex("中文").size(), 32u);
  // RFC 4231, test case 2.
  EXPECT_EQ(hmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // The UUID must be uppercase, with 4 in the version place and 8, 9, A or B as the variant.
  EXPECT_TRUE(Regex("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$")
                  .matchesWhole(uuidString()));
  EXPECT_NE(uuidString(), uuidString());
}

}  // namespace
}  // namespace base
