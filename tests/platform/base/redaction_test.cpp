#include "platform/base/redaction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace base {
namespace {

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
  Value keysMasked = answer;
  keysMasked["data"]["password"] = kRedactedMask;
  keysMasked["data"]["im"]["imPwd"] = kRedactedMask;
  keysMasked["data"]["list"][0]["Token"] = kRedactedMask;
  Value subtreeMasked = answer;
  subtreeMasked["data"]["charge"] = kRedactedMask;
  subtreeMasked["data"]["list"][1] = kRedactedMask;
  Value wholeObject = answer;
  wholeObject["data"]["im"] = kRedactedMask;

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
  }
  std::string line = redactedJson(answer, {{"password"}, {"data/charge"}});
  EXPECT_EQ(line.find("hunter2"), std::string::npos);
  EXPECT_EQ(line.find("credential"), std::string::npos);
}

}  // namespace
}  // namespace base
