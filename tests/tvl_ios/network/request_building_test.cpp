// Building requests: the sorted parameter string that keys the response cache, and the small
// value helpers of the request layer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tvl_ios/network/AIFNetworkingMethods.h"

namespace {

using base::Value;

// Each case goes through the escaped form. Keys are sorted, pairs with empty or null values are
// dropped, and true becomes 1. Only letters, digits and -._~ stay unescaped, with non-ASCII
// escaped byte by byte in UTF-8. A non-dictionary gives an empty string.
TEST(ParameterStringTest, SortsEscapesAndDropsEmptyValues) {
  struct Case {
    const char* name;
    Value params;
    const char* expected;
  };
  const Case cases[] = {
      {"mixed kinds, sorted, space escaped",
       {{"userID", "12"}, {"pn", 1}, {"ps", "20"}, {"name", "a b"}},
       "name=a%20b&pn=1&ps=20&userID=12"},
      {"only an empty value", {{"name", ""}}, ""},
      {"empty dictionary", Value::object(), ""},
      {"ampersand", {{"q", "a&b"}}, "q=a%26b"},
      {"reserved characters",
       {{"q", "!*'();:@&=+$,/?%#[]"}},
       "q=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
      {"unreserved kept, UTF-8 escaped", {{"q", "-._~中"}}, "q=-._~%E4%B8%AD"},
      {"an empty value does not change the string",
       {{"userID", "12"}, {"pn", 1}, {"ps", 20}, {"filter", ""}},
       "pn=1&ps=20&userID=12"},
      {"bool, double and null", {{"b", true}, {"d", 2.5}, {"n", nullptr}}, "b=1&d=2.5"},
      {"not a dictionary", Value::array({1, 2}), ""},
  };
  // The case name labels any failing expectation.
  for (const Case& c : cases) {
    EXPECT_EQ(AIF_urlParamsStringSignature(c.params, false), c.expected) << c.name;
  }
}

// The unescaped form keeps "&" and the space as they are but still drops the empty value.
// AX_paramsString only sorts and joins ready-made pairs.
TEST(ParameterStringTest, SignatureFormKeepsValuesAsTheyAre) {
  Value params = {{"q", "a&b c"}, {"a", ""}};
  EXPECT_EQ(AIF_urlParamsStringSignature(params, true), "q=a&b c");
  EXPECT_EQ(AX_paramsString({"b=2", "a=1"}), "a=1&b=2");
}

// Zero and a one-space string are not empty, so neither a numeric zero test nor trimming applies.
TEST(ValueHelpersTest, EmptyObjectsAndDefaults) {
  EXPECT_TRUE(AIF_isEmptyObject(nullptr));
  EXPECT_TRUE(AIF_isEmptyObject(""));
  EXPECT_TRUE(AIF_isEmptyObject(Value::array()));
  EXPECT_TRUE(AIF_isEmptyObject(Value::object()));
  EXPECT_FALSE(AIF_isEmptyObject(0));
  EXPECT_FALSE(AIF_isEmptyObject(" "));

  // The kind of the default decides: a number with a string default gives the default, and empty
  // strings and null are replaced.
  EXPECT_EQ(AIF_defaultValue(5, ""), "");  // the default is not a number
  EXPECT_EQ(AIF_defaultValue("text", ""), "text");
  EXPECT_EQ(AIF_defaultValue("", "fallback"), "fallback");
  EXPECT_EQ(AIF_defaultValue(nullptr, ""), "");
  EXPECT_EQ(AIF_defaultValue(5, 7), 5);
}

// The expected digests are lowercase hex strings of 32 characters.
TEST(ValueHelpersTest, Md5OfUtf8Text) {
  EXPECT_EQ(AX_md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(AX_md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
