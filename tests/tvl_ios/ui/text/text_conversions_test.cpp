/*
 * Tests for the text conversions: form URL encoding, HTML entity encoding and decoding, JSON text
 * in and out, null-tolerant dictionary access and hex colour parsing. Each case pins an exact
 * output, including what comes back for malformed, empty or absent input.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tvl_ios/ui/text/NSDictionary+Extension.h"
#include "tvl_ios/ui/text/NSString+HTML.h"
#include "tvl_ios/ui/text/NSString+JSON.h"
#include "tvl_ios/ui/views/UIColor+TVLCategories.h"

namespace {

TEST(UrlEncode, FormEncodingOfUtf8Bytes) {
  // Space becomes '+', and '&' and other reserved characters are percent-encoded.
  EXPECT_EQ(urlencode("a b&c"), "a+b%26c");
  // Encoding works on UTF-8 bytes, so 中 gives three escapes, one per byte.
  EXPECT_EQ(urlencode("中"), "%E4%B8%AD");
  // Letters, digits and -._~ pass through unchanged.
  EXPECT_EQ(urlencode("-._~Az09"), "-._~Az09");
  EXPECT_EQ(urlencode("1+1=2/?"), "1%2B1%3D2%2F%3F");
}

TEST(HtmlEntities, EncodeAndDecode) {
  EXPECT_EQ(kv_encodeHTMLCharacterEntities("<a & b>"), "&lt;a &amp; b&gt;");
  // Named entities cover Latin-1 ones such as é, nbsp, ÿ and ©, not only the XML five.
  EXPECT_EQ(kv_decodeHTMLCharacterEntities("caf&eacute; &nbsp;&yuml;&copy;"),
            "café \u00A0\u00FF\u00A9");
  EXPECT_EQ(kv_decodeHTMLCharacterEntities("&lt;b&gt; &quot;x&quot; &apos;"), "<b> \"x\" '");
  // Numeric references are decoded in decimal and in hex, with either x or X.
  EXPECT_EQ(kv_decodeHTMLCharacterEntities("&#233;&#xE9;&#X4E2D;"), "éé中");
  // Malformed references stay as written; text without "&" is returned as is.
  EXPECT_EQ(kv_decodeHTMLCharacterEntities("&#; &#zz; &#12"), "&#; &#zz; &#12");
  EXPECT_EQ(kv_decodeHTMLCharacterEntities("plain"), "plain");
}

TEST(Json, ArraysGoOutPrettyPrinted) {
  base::Value urls = {"http://img.example.com/1.jpg", "http://img.example.com/2.jpg"};
  // Only an array or dictionary produces text. A bare string gives nothing, as checked below.
  std::optional<std::string> text = toJSONData(urls);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find('\n'), std::string::npos);
  EXPECT_EQ(toArrayOrNSDictionary(*text), urls);
  EXPECT_EQ(toJSONData("bare text"), std::nullopt);
}

TEST(Json, TextInAcceptsFragments) {
  // Top-level fragments such as a lone number are accepted on the way in.
  EXPECT_EQ(toArrayOrNSDictionary("12"), base::Value(12));
  EXPECT_EQ(toArrayOrNSDictionary(R"({"a":[1,2]})"), (base::Value{{"a", {1, 2}}}));
  EXPECT_EQ(toArrayOrNSDictionary("{bad"), std::nullopt);
  EXPECT_EQ(toArrayOrNSDictionary(""), std::nullopt);
}

TEST(Dictionary, NotNullObjectForKeyKeepsStoredNulls) {
  const base::Value record = {{"name", "小明"}, {"avatar", nullptr}};
  EXPECT_EQ(notNullObjectForKey(record, "name"), "小明");
  // A key stored as null returns that null. Only a missing key or a non-object container falls
  // back to empty text.
  EXPECT_TRUE(notNullObjectForKey(record, "avatar").is_null());
  EXPECT_EQ(notNullObjectForKey(record, "missing"), "");
  EXPECT_EQ(notNullObjectForKey(base::Value::array(), "missing"), "");
}

TEST(Dictionary, SetNotNilObjectStoresEmptyTextForNothing) {
  base::Value params;
  // An absent value is stored as empty text, so the key is always present afterwards.
  setNotNilObject(params, std::nullopt, "city");
  setNotNilObject(params, base::Value(3), "page");
  EXPECT_EQ(params, (base::Value{{"city", ""}, {"page", 3}}));
  base::Value list = base::Value::array();
  // A non-object target is left untouched.
  setNotNilObject(list, base::Value(1), "key");
  EXPECT_EQ(list, base::Value::array());
}

TEST(Colours, FromHexText) {
  struct Case {
    const char* text;
    ui::Color color;
  };
  // A leading '#' or "0x" and surrounding whitespace are stripped. Exactly six hex digits are
  // needed, and anything else gives black.
  const Case cases[] = {
      {"#FF8000", ui::Color(1, 128 / 255.0, 0)},
      {" 0xff8000\n", ui::Color(1, 128 / 255.0, 0)},
      {"336699", ui::Color(0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0)},
      {"#FF80", ui::Color::blackColor()},     // too short
      {"#FF80001", ui::Color::blackColor()},  // seven digits
      {"", ui::Color::blackColor()},
  };
  for (const Case& c : cases) EXPECT_EQ(colorWithHexString(c.text), c.color) << c.text;
}

TEST(Colours, ToText) {
  // Components are scaled by 255 and truncated: 0.5 × 255 = 127.5 gives 127. Alpha is printed with
  // six decimals.
  EXPECT_EQ(stringWithColor(ui::Color(1, 0.5, 0, 0.5)), "[255,127,0,0.500000]");
  EXPECT_EQ(stringWithColor(std::nullopt), "");
}

}  // namespace
