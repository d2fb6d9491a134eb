/*
 * Tests the free readers that turn a Value of any kind into text, an integer, a bool or a double,
 * and the member and element lookups that return null instead of throwing. A single table fixes
 * all four conversions for each input. The later tests cover saturation and truncation at the
 * integer limits, text read as a leading decimal number, the digits kept when a number is printed,
 * and lookups on the wrong kind of value.
 */
#include "platform/base/value_readers.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace base {
namespace {

// One row per input, with the expected result from each of the four readers.
struct Case {
  Value value;
  std::string text;
  long long integer;
  bool truth;
  double real;
};

TEST(ValueReadersTest, ReadsEveryKindOfValueAsThePhoneDoes) {
  // Text is read as far as it parses, after leading blanks and a sign, so "1e3" gives integer 1
  // but double 1000; the text "-0.5" is false while the number 0.1 is true; 1e20 saturates to
  // LLONG_MAX; containers read as 0 and false but print as compact JSON.
  const Case cases[] = {
      {"abc", "abc", 0, false, 0},
      {"007", "007", 7, true, 7},
      {"12abc", "12abc", 12, true, 12},
      {"  -3", "  -3", -3, true, -3},
      {"+5", "+5", 5, true, 5},
      {"3.9", "3.9", 3, true, 3.9},
      {"1e3", "1e3", 1, true, 1000},
      {"YES", "YES", 0, true, 0},
      {"true", "true", 0, true, 0},
      {"no", "no", 0, false, 0},
      {"0", "0", 0, false, 0},
      {"-0.5", "-0.5", 0, false, -0.5},
      {"", "", 0, false, 0},
      {42, "42", 42, true, 42},
      {-7, "-7", -7, true, -7},
      {3.0, "3", 3, true, 3},
      {0.1, "0.1", 0, true, 0.1},
      {-2.75, "-2.75", -2, true, -2.75},
      {1700000000.0, "1700000000", 1700000000, true, 1700000000},
      {1e20, "1e+20", LLONG_MAX, true, 1e20},
      {true, "1", 1, true, 1},
      {false, "0", 0, false, 0},
      {nullptr, "", 0, false, 0},
      {Value::array({1, 2}), "[1,2]", 0, false, 0},
      {Value::object(), "{}", 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(dumpJson(c.value));
    EXPECT_EQ(stringValue(c.value), c.text);
    EXPECT_EQ(longLongValue(c.value), c.integer);
    EXPECT_EQ(boolValue(c.value), c.truth);
    EXPECT_DOUBLE_EQ(doubleValue(c.value), c.real);
  }
}

TEST(ValueReadersTest, IntValueSaturatesTextAndTruncatesWideNumbers) {
  // Text beyond the int range saturates: 99999999999 becomes INT_MAX, not a wrapped value.
  EXPECT_EQ(intValue("99999999999"), INT_MAX);
  EXPECT_EQ(intValue("-99999999999"), INT_MIN);
  EXPECT_EQ(longLongValue("99999999999999999999999"), LLONG_MAX);
  EXPECT_EQ(longLongValue("-9223372036854775808"), LLONG_MIN);
  // A C cast keeps the low 32 bits of a wider integer.
  EXPECT_EQ(intValue(Value(5000000000LL)), 705032704);
  // Doubles outside the int range saturate instead of keeping low bits, and NaN reads as 0.
  EXPECT_EQ(intValue(Value(1e12)), INT_MAX);
  EXPECT_EQ(intValue(Value(-1e12)), INT_MIN);
  EXPECT_EQ(intValue(Value(std::nan(""))), 0);
  // Only decimal digits are read, so "0x1A" stops after its leading 0.
  EXPECT_EQ(intValue(std::string("0x1A")), 0);
  // A null C string reads as 0 rather than failing.
  EXPECT_EQ(intValue(static_cast<const char*>(nullptr)), 0);
}

TEST(ValueReadersTest, DoubleValueOfTextReadsOnlyTheLeadingDecimalNumber) {
  // "1e" keeps the 1 because the exponent has no digits, the words "inf" and "nan" are not
  // accepted, and an overflowing exponent gives ±HUGE_VAL.
  EXPECT_DOUBLE_EQ(doubleValue("3.5kg"), 3.5);
  EXPECT_DOUBLE_EQ(doubleValue(" .5"), 0.5);
  EXPECT_DOUBLE_EQ(doubleValue("1e"), 1);
  EXPECT_DOUBLE_EQ(doubleValue("."), 0);
  EXPECT_DOUBLE_EQ(doubleValue("inf"), 0);
  EXPECT_DOUBLE_EQ(doubleValue("nan"), 0);
  EXPECT_EQ(doubleValue("1e999"), HUGE_VAL);
  EXPECT_EQ(doubleValue("-1e999"), -HUGE_VAL);
}

TEST(ValueReadersTest, LongDoublesKeepTheirDigits) {
  // numberText keeps enough digits to read back the same double (0.1 + 0.2 needs 17), prints small
  // values in exponent form with a two-digit exponent, and prints negative zero as "0".
  EXPECT_EQ(numberText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(numberText(1234.5678), "1234.5678");
  EXPECT_EQ(numberText(1e-5), "1e-05");
  EXPECT_EQ(numberText(-0.0), "0");
}

TEST(ValueReadersTest, LookupsNeverThrowOnTheWrongKind) {
  Value answer = {{"data", {{"name", "小明"}, {"age", "18"}, {"list", {1, 2}}}}, {"code", 0}};
  EXPECT_EQ(stringValue(member(answer, "data"), "name"), "小明");
  EXPECT_EQ(intValue(member(answer, "data"), "age"), 18);
  EXPECT_EQ(intValue(element(member(member(answer, "data"), "list"), 1)), 2);
  // An index past the end of the two-element list gives null.
  EXPECT_TRUE(isNull(element(member(member(answer, "data"), "list"), 2)));
  EXPECT_TRUE(isNull(member(answer, "missing")));
  // member on a string or an array, and element on an object, give null rather than throwing.
  EXPECT_TRUE(isNull(member(Value("text"), "key")));
  EXPECT_TRUE(isNull(member(Value::array({1}), "key")));
  EXPECT_TRUE(isNull(element(answer, 0)));
  EXPECT_TRUE(hasMember(answer, "code"));
  EXPECT_FALSE(hasMember(Value(3), "code"));
  // stringValue with a key on a non-object gives an empty string.
  EXPECT_EQ(stringValue(Value(42), "x"), "");
  EXPECT_TRUE(isNonEmptyString(member(answer, "data")["name"]));
  EXPECT_FALSE(isNonEmptyString(Value("")));
  EXPECT_FALSE(isNonEmptyString(Value(5)));
}

}  // namespace
}  // namespace base
