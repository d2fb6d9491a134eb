// The invitation record of the four lists and the invitation detail record.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/tvl_ios/invitation/invitation_fixture.h"
#include "tvl_ios/invitation/detail/TVLInviteSignUpAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLInvitationAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"
#include "tvl_ios/invitation/shared/TVLSendInvitationsAPIManager.h"
#include "tvl_ios/invitation/shared/TVLSignUpInvitationsAPIManager.h"

namespace {

using base::Value;
using Kind = TVLInvitationListKind;

// A raw list entry as the server sends it. It mixes text fields with a number (read) and a null
// (desc), and the tests expect both to come out as empty text.
const Value kInvitation = {{"inviteID", "1001"},   {"userName", "苏晴"},   {"payCredit", "30"},
                           {"posterImg", "p.jpg"}, {"collectID", "c9"},    {"activityName", "茶馆"},
                           {"read", 17},           {"inviteType", "多人"}, {"desc", nullptr}};

// Wraps data in a successful answer with code 200.
Value answerWith(const Value& data) {
  return {{"code", 200}, {"msg", "成功"}, {"data", data}};
}

TEST(InvitationListReformerTest, EachListHasItsKeysAndOnlyTextValues) {
  struct Case {
    Kind kind;
    size_t keys;
    const char* extraKey;
  };
  // Home and signed-up records have 22 keys. Launched records add the poster image and liked
  // records the collect id, making 23.
  const Case cases[] = {{Kind::kHome, 22, nullptr},
                        {Kind::kSignedUp, 22, nullptr},
                        {Kind::kLaunched, 23, TVLInvitationListReformerPosterImg},
                        {Kind::kLiked, 23, TVLInvitationListReformerCollectID}};
  for (const Case& c : cases) {
    // Each list reads its rows from a different place: launched from data itself, signed-up from
    // confirmed (and others), and home and liked from invite.
    Value data = c.kind == Kind::kLaunched   ? Value::array({kInvitation})
                 : c.kind == Kind::kSignedUp ? Value{{"confirmed", Value::array({kInvitation})}}
                                             : Value{{"invite", Value::array({kInvitation})}};
    Value records = TVLInvitationListReformer::reformList(c.kind, answerWith(data));
    // Signed-up gives a pair of lists, so its first record is at [0][0].
    const Value& record = c.kind == Kind::kSignedUp ? records[0][0] : records[0];
    EXPECT_EQ(record.size(), c.keys) << record;
    for (const char* key :
         {TVLInvitationListReformerPosterImg, TVLInvitationListReformerCollectID}) {
      // Each extra key appears only in its own list's records.
      EXPECT_EQ(record.contains(key), c.extraKey == key) << key;
    }
    EXPECT_EQ(record[TVLInvitationListReformerInviteID], "1001");
    EXPECT_EQ(record[TVLInvitationListReformerCredit], "30");
    EXPECT_EQ(record[TVLInvitationListReformerInviteType], "多人");
    // A number, a null and a missing field all read as "".
    EXPECT_EQ(record[TVLInvitationListReformerRead], "");
    EXPECT_EQ(record[TVLInvitationListReformerDesc], "");
    EXPECT_EQ(record[TVLInvitationListReformerJob], "");
    // Every value in every record is text, whatever type the server sent.
    for (const auto& [key, value] : record.items()) EXPECT_TRUE(value.is_string()) << key;
  }
  // A numeric payCredit reads as "" rather than "30", so numbers are not turned into text.
  Value numeric = kInvitation;
  numeric["payCredit"] = 30;
  Value records =
      TVLInvitationListReformer::reformList(Kind::kHome, answerWith({{"invite", {numeric}}}));
  EXPECT_EQ(records[0][TVLInvitationListReformerCredit], "");
}

TEST(InvitationListReformerTest, MissingOrMalformedListsGiveNoRecords) {
  struct Case {
    Kind kind;
    Value data;
    Value expected;
  };
  const Value none = Value::array();
  // A missing, null or wrongly typed list gives an empty array. Signed-up gives a pair of empty
  // lists when data is an object with keys, but an empty object gives a plain empty array.
  const Case cases[] = {
      {Kind::kHome, nullptr, none},
      {Kind::kHome, Value::object(), none},
      {Kind::kHome, {{"invite", "none"}}, none},
      {Kind::kLiked, Value::object(), none},
      {Kind::kLaunched, {{"invite", Value::array()}}, none},
      {Kind::kSignedUp, Value::object(), none},
      {Kind::kSignedUp, {{"others", 3}}, Value::array({none, none})},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TVLInvitationListReformer::reformList(c.kind, answerWith(c.data)), c.expected)
        << c.data;
  }
  // Elements that are not dictionaries are skipped.
  Value mixed = {{"invite", Value::array({"text", nullptr, kInvitation})}};
  // The text and the null are skipped, leaving one record.
  EXPECT_EQ(TVLInvitationListReformer::reformList(Kind::kHome, answerWith(mixed)).size(), 1u);
  Value signedUp = {{"confirmed", Value::array()},
                    {"others", Value::array({kInvitation, kInvitation})}};
  // An empty confirmed list still takes the first place of the pair, with the two others second.
  Value pair = TVLInvitationListReformer::reformList(Kind::kSignedUp, answerWith(signedUp));
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_TRUE(pair[0].empty());
  EXPECT_EQ(pair[1].size(), 2u);
}

TEST(InvitationListReformerTest, TheManagersClassChoosesTheList) {
  // reformData picks the list from the manager's class. Home reads invite, launched reads the bare
  // array, and signed-up returns a pair.
  TVLInvitationListReformer reformer;
  Value answer = answerWith({{"invite", {kInvitation}}});
  auto home = TVLInvitationAPIManager::create();
  EXPECT_EQ(reformer.reformData(*home, answer).at(0).size(), 22u);
  auto launched = TVLSendInvitationsAPIManager::create();
  Value launchedAnswer = answerWith(Value::array({kInvitation}));
  EXPECT_EQ(reformer.reformData(*launched, launchedAnswer).at(0).size(), 23u);
  auto signedUp = TVLSignUpInvitationsAPIManager::create();
  EXPECT_EQ(reformer.reformData(*signedUp, answerWith({{"others", {kInvitation}}})).at(1).size(),
            1u);
  auto other = TVLJoinInviteAPIManager::create();
  // For a manager of any other class, the answer comes back unchanged.
  EXPECT_EQ(reformer.reformData(*other, answer), answer);
}

TEST(InvitationDetailReformerTest, KeepsValuesAsSentUnderPrefixedKeys) {
  // Values keep the type they were sent with: setCredit stays the number 5 and job stays null.
  // Known fields move to prefixed keys, and unknownField is dropped.
  Value data = {{"inviteID", "1001"},
                {"userID", "20000"},
                {"ifCollect", "2"},
                {"setCredit", 5},
                {"job", nullptr},
                {"activityLink", "http://h5/act/501"},
                {"unknownField", "x"},
                {"commentList", Value::array({{{"commentID", "801"},
                                               {"userID", "20005"},
                                               {"commentUserName", "苏晴"},
                                               {"commentTime", "12-01 10:12"}},
                                              "not a comment"})}};
  // The result is a pair: a one-element info list, then the comment list.
  Value record = TVLInvitationDetailReformer::buildInvitationDetailArray(answerWith(data));
  ASSERT_EQ(record.size(), 2u);
  ASSERT_EQ(record[0].size(), 1u);
  const Value& info = record[0][0];
  EXPECT_EQ(info, (Value{{TVLInvitationDetailReformerKeyInviteID, "1001"},
                         {TVLInvitationDetailReformerKeyUserID, "20000"},
                         {TVLInvitationDetailReformerKeyCollect, "2"},
                         {TVLInvitationDetailReformerKeySetCredit, 5},
                         {TVLInvitationDetailReformerKeyJob, nullptr},
                         {TVLInvitationDetailReformerKeyactivityLink, "http://h5/act/501"}}));
  // The header cell builds keys as prefix + field.
  EXPECT_EQ(std::string(TVLInvitationDetailReformerKey) + "activityLink",
            TVLInvitationDetailReformerKeyactivityLink);
  // The text entry in commentList is skipped, leaving one comment with its four fields under
  // prefixed keys.
  ASSERT_EQ(record[1].size(), 1u);
  EXPECT_EQ(record[1][0], (Value{{TVLInvitationDetailReformerKeyCommentID, "801"},
                                 {TVLInvitationDetailReformerKeyCommentUserID, "20005"},
                                 {TVLInvitationDetailReformerKeycommentUserName, "苏晴"},
                                 {TVLInvitationDetailReformerKeycommentTime, "12-01 10:12"}}));
}

TEST(InvitationDetailReformerTest, AnEmptyOrMissingDataAndOtherManagers) {
  // An empty data object still gives one empty info record and no comments.
  EXPECT_EQ(TVLInvitationDetailReformer::buildInvitationDetailArray(answerWith(Value::object())),
            Value::array({Value::array({Value::object()}), Value::array()}));
  // Data that is missing, text or an array gives an empty array, with no info and no comment list.
  for (const Value& data : {Value(), Value("x"), Value::array()}) {
    EXPECT_EQ(TVLInvitationDetailReformer::buildInvitationDetailArray(answerWith(data)),
              Value::array());
  }
  // A commentList that is not an array gives no comments.
  Value badComments = {{"commentList", "none"}};
  EXPECT_EQ(TVLInvitationDetailReformer::buildInvitationDetailArray(answerWith(badComments))[1],
            Value::array());
  TVLInvitationDetailReformer reformer;
  auto detail = TVLInvitationDetailAPIManager::create();
  EXPECT_EQ(reformer.reformData(*detail, answerWith(Value::object())).size(), 2u);
  auto other = TVLCloseInviteAPIManager::create();
  // The detail reformer returns null for any other manager.
  EXPECT_TRUE(reformer.reformData(*other, answerWith(Value::object())).is_null());
}

TEST(InvitationDetailReformerTest, TheDetailFixtureFillsAll38InfoKeys) {
  // Reads the devserver's detail answer from the source tree, so this count follows that file.
  auto fixture = base::parseJson([] {
    std::ifstream f(tvltest::sourceDir() + "/devserver/fixtures/Invite/InviteDetails.json");
    return std::string(std::istreambuf_iterator<char>(f), {});
  }());
  ASSERT_TRUE(fixture);
  Value record = TVLInvitationDetailReformer::buildInvitationDetailArray(*fixture);
  // All 38 prefixed info keys are filled, and each of the two comments has 8 keys.
  EXPECT_EQ(record[0][0].size(), 38u);
  ASSERT_EQ(record[1].size(), 2u);
  EXPECT_EQ(record[1][0].size(), 8u);
}

}  // namespace
