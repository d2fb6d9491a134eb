/*
 * Checks log redaction of JSON values. redacted returns a masked copy, and redactedJson returns
 * its printed form, which must equal dumpJson of that copy. The rules list keys masked wherever
 * they appear, slash-separated paths whose subtrees are replaced whole, and a flag for mobile
 * numbers. Parsing refuses text nested deeper than kMaxJsonDepth, and values built in code past
 * that depth are cut when printed.
 */
#include "platform/base/redaction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace base {
namespace {

// Keys match regardless of case, so "IMPWD" masks imPwd and "token" masks Token, at any depth.
// Paths step through object keys and array indexes. A path naming nothing, an index past the end,
// or a step into a number changes nothing. A key whose value is an object masks the whole object.
TEST(RedactionTest, MasksKeysAtAnyDepthAndRequestedSubtrees) {
  const Value answer = {
      {"code", 0},
      {"data",
       {{"userID", 7},
        {"password", "hunter2"},
        {"im", {{"imPwd", "abc"}, {"imName", "u7"}}},
        {"charge", {{"amount", 1}, {"credential", {{"sign", "s"}}}}},
        {"list", {{{"Token", "t1"}, {"n", 1}}, {{"n", 2}}}}}},
  };
  struct Case {
    RedactionRules rules;
    Value expected;
  };
  // Each expected value is built by editing a copy of the input, so it differs only where a mask
  // belongs.
  Value keysMasked = answer;
  keysMasked["data"]["password"] = kRedactedMask;
  keysMasked["data"]["im"]["imPwd"] = kRedactedMask;
  keysMasked["data"]["list"][0]["Token"] = kRedactedMask;
  Value subtreeMasked = answer;
  subtreeMasked["data"]["charge"] = kRedactedMask;
  subtreeMasked["data"]["list"][1] = kRedactedMask;
  Value wholeObject = answer;
  wholeObject["data"]["im"] = kRedactedMask;

  // The last case has no rules and must give the input back unchanged.
  const Case cases[] = {
      {{{"password", "IMPWD", "token"}, {}}, keysMasked},
      {{{}, {"data/charge", "data/list/1", "data/missing/x", "data/list/9", "code/x"}},
       subtreeMasked},
      {{{"im"}, {}}, wholeObject},
      {{}, answer},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(dumpJson(c.expected));
    EXPECT_EQ(redacted(answer, c.rules), c.expected);
    // The printed form, also when nothing needs masking and no copy is made.
    EXPECT_EQ(redactedJson(answer, c.rules), dumpJson(c.expected));
  }
  // With both kinds of rule, neither the password value nor any key under the masked subtree shows
  // in the printed line.
  std::string line = redactedJson(answer, {{"password"}, {"data/charge"}});
  EXPECT_EQ(line.find("hunter2"), std::string::npos);
  EXPECT_EQ(line.find("credential"), std::string::npos);
}

// Mobile numbers are masked in every form people write them, in text and as plain numbers; other
// runs of digits stay.
TEST(RedactionTest, MasksMobileNumbersInEveryWrittenForm) {
  // Only the third member, the mobile-number switch, is set; the key and path lists are empty.
  const RedactionRules phones{{}, {}, true};
  struct Case {
    Value value;
    Value expected;
  };
  // Masking covers whole strings, numbers inside text, signed and unsigned integers and
  // whole-number doubles. When two keys mask to the same text, the key mapped to "a" gets the "
  // (2)" suffix and the one mapped to "b" keeps the plain mask.
  const Case cases[] = {
      {"13812345678", kRedactedMask},
      {"138-1234-5678", kRedactedMask},
      {"138 1234 5678", kRedactedMask},
      {"+8613812345678", kRedactedMask},
      {"+86 13812345678", kRedactedMask},
      {"+86-138-1234-5678", kRedactedMask},
      {"+86 138 1234 5678", kRedactedMask},
      {"电话:+86 139 1234 5678。", "电话:<redacted>。"},
      {"a 15012345678 and 186-1234-5678", "a <redacted> and <redacted>"},
      {Value(13812345678LL), kRedactedMask},
      {Value(19912345678ULL), kRedactedMask},
      {Value::array({13812345678LL, 10001}), Value::array({kRedactedMask, 10001})},
      // A country code without its plus, groups parted otherwise, full-width digits.
      {"8613812345678", kRedactedMask},
      {"86 138 1234 5678", kRedactedMask},
      {"0086-13812345678", kRedactedMask},
      {"138.1234.5678", kRedactedMask},
      {"138/1234/5678", kRedactedMask},
      {"号码138\u00A01234\u00A05678。", "号码<redacted>。"},
      {"+86\u202F138\u202F1234\u202F5678", kRedactedMask},
      {"１３８１２３４５６７８", kRedactedMask},
      {"＋８６ １３８－１２３４－５６７８", kRedactedMask},
      {"１３８1234５６７８", kRedactedMask},
      {Value(8613812345678LL), kRedactedMask},
      {Value(13812345678.0), kRedactedMask},
      {Value(8613812345678.0), kRedactedMask},
      // A number used as a key; two keys masked alike both stay.
      {Value{{"13812345678", "a"}, {"+86 139 1234 5678", "b"}, {"n", 13912345678LL}},
       Value{{"<redacted>", "b"}, {"<redacted> (2)", "a"}, {"n", kRedactedMask}}},
      // Not mobile numbers: longer or shorter runs, other leading digits, dates, stamps.
      {"139000000001", "139000000001"},
      {"1712345678901", "1712345678901"},
      {"12345678901", "12345678901"},
      {"+8612345678901", "+8612345678901"},
      {"138-1234-56789", "138-1234-56789"},
      {"0138 1234 5678", "0138 1234 5678"},
      {"2016-12-15 12:00", "2016-12-15 12:00"},
      {Value(1712345678901LL), Value(1712345678901LL)},
      {Value(1381234567.8), Value(1381234567.8)},
      {Value(13812345678.5), Value(13812345678.5)},
      {Value(861381234567.0), Value(861381234567.0)},
      {"１３８１２３４５６７８９", "１３８１２３４５６７８９"},
      {"86138123456789", "86138123456789"},
      {"0861-3812345678", "0861-3812345678"},
      {"2016.12.15 / 12:00", "2016.12.15 / 12:00"},
      {Value{{"10001", 1}}, Value{{"10001", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dumpJson(c.value));
    EXPECT_EQ(redacted(c.value, phones), c.expected);
    EXPECT_EQ(redactedJson(c.value, phones), dumpJson(c.expected));
    // With empty rules the value comes back untouched, so every mask above comes from the switch.
    EXPECT_EQ(redacted(c.value, {}), c.value);
  }
}

// Wraps inner in depth brackets on each side: nestedText(2) gives "[[1]]".
std::string nestedText(int depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Exactly kMaxJsonDepth levels parse, while one more, or a million, fails with kJsonTooDeepError.
// A syntax fault reports "malformed JSON" instead, so the depth refusal keeps its own reason.
TEST(JsonDepthTest, TextNestedPastTheBoundIsRefusedWithItsReason) {
  std::string error;
  EXPECT_TRUE(parseJson(nestedText(kMaxJsonDepth), &error));
  EXPECT_FALSE(parseJson(nestedText(kMaxJsonDepth + 1), &error));
  EXPECT_EQ(error, kJsonTooDeepError);
  EXPECT_FALSE(parseJson(nestedText(1000000), &error));
  EXPECT_EQ(error, kJsonTooDeepError);
  // Brackets inside strings are text.
  EXPECT_TRUE(parseJson("[\"" + std::string(2000, '[') + "\\\"{\"]"));
  EXPECT_FALSE(parseJson("[1,", &error));
  EXPECT_EQ(error, "malformed JSON");
}

// Values built in code can nest deeper than parsed text; what lies past the bound is cut, so
// the masked copy prints without walking it.
TEST(RedactionTest, CutsWhatLiesPastTheJsonBound) {
  // Each step moves the value into a new array, building 20000 levels without copying the inner
  // part.
  Value deep = {{"token", "t"}};
  for (int i = 0; i < 20000; ++i) {
    Value outer = Value::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  // The print keeps kMaxJsonDepth arrays and puts kTooDeepMask in place of everything below, so
  // the token at the bottom is never reached.
  std::string text = redactedJson(deep, {{"token"}, {}});
  EXPECT_EQ(text, nestedText(kMaxJsonDepth, std::string("\"") + kTooDeepMask + "\""));

  // One level shallower still fits, so the object is walked and its token masked; the print has no
  // spaces.
  Value atBound = *parseJson(nestedText(kMaxJsonDepth - 1, R"({"token": "t"})"));
  EXPECT_EQ(redactedJson(atBound, {{"token"}, {}}),
            nestedText(kMaxJsonDepth - 1, R"({"token":"<redacted>"})"));
}

}  // namespace
}  // namespace base
