// Building requests: the endpoint road, the services, the sorted parameter string that keys
// the response cache, and the small value helpers of the request layer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/base/settings.h"
#include "platform/base/user_defaults.h"
#include "platform/net/form_encoding.h"
#include "tvl_ios/network/request/AIFNetworkingMethods.h"
#include "tvl_ios/network/request/AIFRequestGenerator.h"
#include "tvl_ios/network/request/AIFServiceFactory.h"

namespace {

using base::Value;

// Each case goes through the escaped form (second argument false), and the expectations show its
// rules. Keys come out in ascending byte order. A pair whose value is an empty string or null is
// left out. A true bool becomes 1, and a double keeps its decimal text. Anything that is not a
// dictionary gives an empty string.
TEST(ParameterStringTest, SortsEscapesAndDropsEmptyValues) {
  struct Case {
    const char* name;
    Value params;
    const char* expected;
  };
  // Only letters, digits and -._~ survive unescaped; every other byte becomes %XX with uppercase
  // hex. A space becomes %20, never +, and a non-ASCII character is escaped byte by byte in UTF-8,
  // so the one character in the "unreserved" case turns into the three escapes %E4%B8%AD.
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
  // Streaming the case name into the expectation labels any failure with the case that produced
  // it.
  for (const Case& c : cases) {
    EXPECT_EQ(AIF_urlParamsStringSignature(c.params, false), c.expected) << c.name;
  }
}

// With true, values are joined exactly as given, with no escaping, but the empty value of "a" is
// still dropped. AX_paramsString only sorts ready-made "k=v" pieces and joins them with &.
TEST(ParameterStringTest, SignatureFormKeepsValuesAsTheyAre) {
  Value params = {{"q", "a&b c"}, {"a", ""}};
  EXPECT_EQ(AIF_urlParamsStringSignature(params, true), "q=a&b c");
  EXPECT_EQ(AX_paramsString({"b=2", "a=1"}), "a=1&b=2");
}

// Emptiness means null, an empty string, an empty array or an empty dictionary. The number 0 and a
// one-space string both count as present, so there is no zero test and no trimming.
TEST(ValueHelpersTest, EmptyObjectsAndDefaults) {
  EXPECT_TRUE(AIF_isEmptyObject(nullptr));
  EXPECT_TRUE(AIF_isEmptyObject(""));
  EXPECT_TRUE(AIF_isEmptyObject(Value::array()));
  EXPECT_TRUE(AIF_isEmptyObject(Value::object()));
  EXPECT_FALSE(AIF_isEmptyObject(0));
  EXPECT_FALSE(AIF_isEmptyObject(" "));

  // The result follows the kind of the default. A number with a string default gives the default,
  // while a number with a number default keeps the value. An empty string or null is replaced by
  // the default.
  EXPECT_EQ(AIF_defaultValue(5, ""), "");  // the default is not a number
  EXPECT_EQ(AIF_defaultValue("text", ""), "text");
  EXPECT_EQ(AIF_defaultValue("", "fallback"), "fallback");
  EXPECT_EQ(AIF_defaultValue(nullptr, ""), "");
  EXPECT_EQ(AIF_defaultValue(5, 7), 5);
}

// The digest is returned as 32 lowercase hex digits of the MD5 of the text's bytes.
TEST(ValueHelpersTest, Md5OfUtf8Text) {
  EXPECT_EQ(AX_md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(AX_md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

// The server address points at a closed loopback port, so building the request never depends on a
// reachable host. The short version setting feeds the Tversion query item.
TEST(RequestGeneratorTest, PostGoesToTheServerBaseWithAFormBody) {
  base::Settings::shared().set("server.address", "http://127.0.0.1:9");
  base::Settings::shared().set("bundle.short_version", "2.3.1");
  Value params = {{"userID", "12"}, {"visitorID", "a b"}};
  AIFURLRequest request =
      AIFRequestGenerator::sharedInstance().generatePOSTRequestWithServiceIdentifier(
          kAIFServiceTvl, params, "interface=User&api=PersonDetail");
  const net::HttpRequest& http = request.httpRequest();

  // The URL is the server base, then "/interface?", then the fixed items
  // version=2.0&Ttype=ios&Tversion=<short version>, then the method name appended verbatim. The
  // parameters go into the body, not the query.
  EXPECT_EQ(http.url,
            "http://127.0.0.1:9/interface?version=2.0&Ttype=ios&Tversion=2.3.1&"
            "interface=User&api=PersonDetail");
  EXPECT_EQ(http.method, "POST");
  // The body uses the same sorted, escaped encoding as the parameter string, so "a b" is sent as
  // a%20b.
  EXPECT_EQ(http.body, "userID=12&visitorID=a%20b");
  EXPECT_EQ(http.header("Content-Type"), std::string(net::kFormContentType));
  // Content-Type is the only header on a POST of this service.
  EXPECT_EQ(http.headers.size(), 1u);  // nothing of the request layer's own
  EXPECT_EQ(http.timeoutSeconds, 20.0);
  // requestParams returns the dictionary that was passed in, unchanged.
  EXPECT_EQ(request.requestParams(), params);

  // The short version is read at every request; no parameters, no body.
  base::Settings::shared().set("bundle.short_version", "2.4");
  // Assigning over the earlier request shows that the version is read when each request is built,
  // not kept from the first one.
  request = AIFRequestGenerator::sharedInstance().generatePOSTRequestWithServiceIdentifier(
      kAIFServiceTvl, Value::object(), "interface=Base&api=InviteTime");
  EXPECT_EQ(request.httpRequest().url,
            "http://127.0.0.1:9/interface?version=2.0&Ttype=ios&Tversion=2.4&"
            "interface=Base&api=InviteTime");
  // An empty dictionary yields an empty body, not a lone separator.
  EXPECT_EQ(request.httpRequest().body, "");
}

// The map service takes its base from "map_directions.address" and adds "directions/json". Its
// parameters go into a sorted, escaped query, and it sends a fixed Accept-Language header.
TEST(RequestGeneratorTest, UnusedRoadsFollowTheirServices) {
  base::Settings::shared().set("map_directions.address", "http://maps.test/maps/api/");
  AIFRequestGenerator& generator = AIFRequestGenerator::sharedInstance();
  AIFURLRequest map = generator.generateGoolgeMapAPIRequestWithParams(
      {{"origin", "a b"}, {"mode", "walking"}}, kAIFServiceGoogleMapAPIDirections);
  EXPECT_EQ(map.httpRequest().url,
            "http://maps.test/maps/api/directions/json?mode=walking&origin=a%20b");
  EXPECT_EQ(map.httpRequest().header("Accept-Language"), "zh-CN,zh;q=0.8,en;q=0.6");

  // The auth token stored in the user defaults is what the RESTful POST sends as its AuthToken
  // header.
  base::UserDefaults::standard().setObject({{"auth_token", "tk"}}, "______");
  // The RESTful form joins the base and the method name with "/" and sends the parameters as a
  // JSON body, not a form.
  AIFURLRequest restful = generator.generateRestfulPOSTRequestWithServiceIdentifier(
      kAIFServiceGoogleMapAPIDirections, {{"a", 1}}, "route");
  EXPECT_EQ(restful.httpRequest().url, "http://maps.test/maps/api/directions/json/route");
  EXPECT_EQ(restful.httpRequest().header("AuthToken"), "tk");
  EXPECT_EQ(restful.httpRequest().header("Content-Type"), "application/json");
  // The body is parsed before comparing, so the test depends only on its JSON content and not on
  // its spacing.
  EXPECT_EQ(base::parseJson(restful.httpRequest().body), Value({{"a", 1}}));

  // A GET of this service puts the sorted parameters in the query and then an api_key item, which
  // is empty here.
  AIFURLRequest get = generator.generateGETRequestWithServiceIdentifier(
      kAIFServiceGoogleMapAPIDirections, {{"a", 1}}, "route");
  EXPECT_EQ(get.httpRequest().method, "GET");
  EXPECT_EQ(get.httpRequest().url, "http://maps.test/maps/api/directions/json/route?a=1&api_key=");
  EXPECT_EQ(get.requestParams(), Value({{"a", 1}}));
}

// The factory hands out one shared instance per identifier: asking twice gives the same pointer.
TEST(ServiceFactoryTest, OneServicePerIdentifier) {
  AIFServiceFactory& factory = AIFServiceFactory::sharedInstance();
  auto tvl = factory.serviceWithIdentifier(kAIFServiceTvl);
  ASSERT_NE(tvl, nullptr);
  EXPECT_EQ(factory.serviceWithIdentifier(kAIFServiceTvl), tvl);
  EXPECT_EQ(tvl->apiVersion(), "");
  EXPECT_EQ(tvl->publicKey(), "");
  // An unknown identifier gives nullptr, both from the cached lookup and from direct creation.
  EXPECT_EQ(factory.serviceWithIdentifier("kAIFServiceNone"), nullptr);
  EXPECT_EQ(AIFServiceFactory::newServiceWithIdentifier("kAIFServiceNone"), nullptr);
}

}  // namespace
