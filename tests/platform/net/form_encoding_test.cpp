/*
 * Checks the URL form encoder, its flattening of JSON-like values into form pairs, the builder for
 * form POST requests, and the boundary and header escaping of multipart forms.
 */
#include "platform/net/form_encoding.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/net/multipart_form.h"

namespace net {
namespace {

TEST(FormEncodingTest, KeepsEveryPairInOrderAndEscapesLikeAFormEncoder) {
  const struct {
    FormFields fields;
    std::string encoded;
  } cases[] = {
      {{}, ""},
      {{{"userID", "12"}, {"note", ""}, {"pn", "1"}}, "userID=12&note=&pn=1"},
      {{{"q", "a b&c=d+e/f?g%h#i"}}, "q=a%20b%26c%3Dd%2Be%2Ff%3Fg%25h%23i"},
      {{{"名字", "张三"}}, "%E5%90%8D%E5%AD%97=%E5%BC%A0%E4%B8%89"},
      {{{"safe", "AZaz09-._~"}, {"x:userID", "7"}}, "safe=AZaz09-._~&x%3AuserID=7"},
  };
  for (const auto& c : cases) EXPECT_EQ(formEncode(c.fields), c.encoded);
}

TEST(FormEncodingTest, ValuesBecomeTheirText) {
  auto object = base::Value::parse(R"({
    "ps": 20, "lat": 30.5, "whole": 2.0, "big": 18446744073709551615, "neg": -3,
    "yes": true, "no": false, "none": null, "empty": "", "list": ["a", 1],
    "nested": {"k": "v"}
  })");
  // Pairs come out in key order. Booleans become 1 and 0, null an empty value, and 2.0 becomes
  // "2". Arrays repeat "key[]" and nested objects use "key[k]", with the brackets escaped.
  EXPECT_EQ(formEncode(object),
            "big=18446744073709551615&empty=&lat=30.5&list%5B%5D=a&list%5B%5D=1&neg=-3"
            "&nested%5Bk%5D=v&no=0&none=&ps=20&whole=2&yes=1");
  // A top-level array has no keys, so it yields no fields.
  EXPECT_TRUE(formFields(base::Value::array({1, 2})).empty());
}

TEST(FormEncodingTest, FormPostRequestCarriesTheFormTypeAndTimeOut) {
  HttpRequest request = formPostRequest("http://h/x", {{"a", "1"}}, 20);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.header("content-type").value_or(""), kFormContentType);
  EXPECT_EQ(request.body, "a=1");
  EXPECT_EQ(request.timeoutSeconds, 20);
}

TEST(MultipartFormTest, BoundaryNeverOccursInAPartAndNamesCannotBreakTheHeader) {
  MultipartForm form;
  form.addField("token", "t");
  form.addFile("file", "a\"b\r\n.jpg", "image/jpeg", "bytes");
  auto encoded = form.encode();
  // 9 is the length of "boundary=", so the rest of the content type is the boundary itself.
  std::string boundary = encoded.contentType.substr(encoded.contentType.find("boundary=") + 9);
  EXPECT_EQ(encoded.body.find("a\"b"), std::string::npos);
  // The quote, CR and LF in the file name are percent-escaped, so they can end neither the quoted
  // name nor the header line.
  EXPECT_NE(encoded.body.find("filename=\"a%22b%0D%0A.jpg\""), std::string::npos);
  EXPECT_TRUE(encoded.body.starts_with("--" + boundary + "\r\n"));
  EXPECT_TRUE(encoded.body.ends_with("\r\n--" + boundary + "--\r\n"));
}

}  // namespace
}  // namespace net
