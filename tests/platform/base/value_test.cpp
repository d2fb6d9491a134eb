/*
 * Tests parseJson against nlohmann's own non-throwing parse. For every text, both must accept it
 * or both refuse it. An accepted value must match in value and in number kind, and a refusal
 * reports "malformed JSON". Further tests check the nesting bound and its own error, embedded NUL
 * escapes, and repeated keys.
 */
#include "platform/base/value.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/base/json_identity.h"

namespace base {
namespace {

using namespace std::string_literals;

// parseJson reads every text as nlohmann's own parser does: both refuse it, or both give the
// same value with the same number kinds.
TEST(ParseJsonTest, ReadsTextAsNlohmannDoes) {
  // A 309-digit integer, 17976931348623157 followed by 292 zeros, which sits at the top of the
  // double range and is accepted.
  const std::string fullMax = "17976931348623157" + std::string(292, '0');
  // An over-long negative mantissa with exponent e308 overflows and is refused, while its first 60
  // characters alone form a valid number.
  const std::string longDecimal = "-9223372036854777" + std::string(80, '2') + "3157e308";
  struct Case {
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      // Framing.
      {"", false},
      {" \t\r\n", false},
      {" {\"a\":1} \n", true},
      {"{} x", false},
      {"{}{}", false},
      {"1 2", false},
      {"1\0x"s, true},  // nlohmann ends the text at a NUL byte.
      {"1\0\xff"s, true},
      {"[1]\xff", false},
      {"\xff", false},
      {"\xEF\xBB\xBF{\"a\":1}", true},
      {"\xEF\xBB\xBF", false},
      {"\xEF\xBB{}", false},
      {"\xEF\xBB\xBF\xEF\xBB\xBF{}", false},
      {"[1,]", false},
      {"{\"a\":1,}", false},
      {"[1 2]", false},
      {"{\"a\" 1}", false},
      {"{1:2}", false},
      {"// c\n1", false},
      {"/* c */1", false},
      {"[", false},
      {"]", false},
      // Scalars and nesting.
      {"true", true},
      {"null", true},
      {"nul", false},
      {"True", false},
      {"{\"a\":{\"b\":[1,{\"c\":null}]},\"d\":[[],{}],\"e\":true,\"f\":false}", true},
      // Numbers and their kinds.
      {"0", true},
      {"-0", true},
      {"-0.0", true},
      {"1e2", true},
      {"1E+2", true},
      {"-1.5e-3", true},
      {"18446744073709551615", true},
      {"18446744073709551616", true},
      {"9223372036854775808", true},
      {"-9223372036854775808", true},
      {"-9223372036854775809", true},
      {"0.1", true},
      {"3.14159265358979323846264338327950288", true},
      {"1.7976931348623157e308", true},
      {fullMax, true},
      {longDecimal, false},
      {"[" + longDecimal.substr(0, 60) + "]", true},
      {"4.9e-324", true},
      {"2.4703282292062328e-324", true},
      {"1e-400", true},
      {"-1e-400", true},
      {"0e400", true},
      {"1.7976931348623159e308", false},
      {"1e400", false},
      {"-1e400", false},
      {"01", false},
      {"1.", false},
      {".5", false},
      {"+1", false},
      {"-", false},
      {"1e", false},
      {"0x10", false},
      {"NaN", false},
      {"Infinity", false},
      {"-Infinity", false},
      // Strings: escapes, UTF-8 and surrogates.
      {"\"\\u0000\"", true},
      {"\" \\\"\\\\\\/\\b\\f\\n\\r\\t\"", true},
      {"\"\\ud83d\\ude00\\u00e9\xe4\xb8\xad\"", true},
      {"\"\\udc00\"", false},
      {"\"\\ud800\"", false},
      {"\"\\ud800\\u0041\"", false},
      {"{\"\\udfff\":1}", false},
      {"{\"\xff\":1}", false},
      {"\"\xc3\\u00a9\"", false},
      {"\"\\u00e9\xa9\"", false},
      {"\"\xed\xa0\x80\"", false},
      {"\"\xc3\x28\"", false},
      {"\"\xc0\xaf\"", false},
      {"\"\xf4\x90\x80\x80\"", false},
      {"\"\xe4\xb8\"", false},
      {"\"a\0b\""s, false},
      {"\"\x01\"", false},
      {"\"\\x\"", false},
      {"\"\\u12\"", false},
      {"\"abc", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // With exceptions off, Value::parse returns a discarded value on failure; that gives the
    // reference verdict.
    Value expected = Value::parse(c.text, nullptr, /*allow_exceptions=*/false);
    // Also checks the table's own expectation against nlohmann, so a wrong row fails here.
    EXPECT_EQ(!expected.is_discarded(), c.accepted);
    std::string error;
    std::optional<Value> parsed = parseJson(c.text, &error);
    ASSERT_EQ(parsed.has_value(), c.accepted);
    if (parsed) {
      // sameJson compares number kinds too, so a large integer must come back as the same kind
      // nlohmann chooses.
      EXPECT_TRUE(testing::sameJson(*parsed, expected)) << dumpJson(*parsed);
    } else {
      EXPECT_EQ(error, "malformed JSON");
    }
  }
}

// Also when the text is handed to nlohmann for a number at the edge of the double range.
TEST(ParseJsonTest, RefusesTextNestedPastTheBound) {
  // kMaxJsonDepth + 1 opening brackets is one level past the bound.
  const std::string deep =
      std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
  // Even when the text also holds a bad token ("x") or a number out of range (1e400), the depth
  // error is the one reported.
  for (const std::string& text : {deep, "[0e400," + deep + "]", "[1e400," + deep + "]",
                                  "[1e-400," + deep + "]", "[x," + deep + "]"}) {
    SCOPED_TRACE(text.substr(0, 10));
    std::string error;
    EXPECT_FALSE(parseJson(text, &error));
    EXPECT_EQ(error, kJsonTooDeepError);
  }
  // deep.substr(2, 2 * kMaxJsonDepth - 2) is kMaxJsonDepth − 1 brackets each way; inside the outer
  // array that is exactly kMaxJsonDepth levels, which is accepted.
  EXPECT_TRUE(parseJson("[0e400," + deep.substr(2, 2 * kMaxJsonDepth - 2) + "]"));
}

TEST(ParseJsonTest, KeepsNulBytesAndTheLastOfRepeatedKeys) {
  EXPECT_EQ(parseJson("\"a\\u0000b\"")->get<std::string>(), "a\0b"s);
  Value repeated = *parseJson(R"({"a":1,"b":{"c":[1]},"a":[2],"b":null})");
  // A later repeated key replaces the earlier value entirely, even when the kind changes (object
  // to null).
  EXPECT_EQ(repeated, Value({{"a", {2}}, {"b", nullptr}}));
}

}  // namespace
}  // namespace base
