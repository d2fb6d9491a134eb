// The applicant record and the evaluation record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tvl_ios/invitation/shared/TVLEvaluationAPIManagers.h"
#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListAPIManager.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListReformer.h"

namespace {

using base::Value;

// Wraps `data` in the envelope of an accepted answer: code 200 as a number, a "msg" text and the
// payload under "data", where the reformers look for it.
Value answerWith(const Value& data) {
  return {{"code", 200}, {"msg", "成功"}, {"data", data}};
}

// Each test gets a fresh applicant-list manager and a fresh evaluation manager. The reformer is
// chosen to match one of them, and the tests also hand it the other one to show that it then gives
// null.
class RecordTest : public ::testing::Test {
 protected:
  std::shared_ptr<TVLRegisManageListAPIManager> applicants = TVLRegisManageListAPIManager::create();
  std::shared_ptr<TVLEvaluateAPIManager> evaluate = TVLEvaluateAPIManager::create();
};

TEST_F(RecordTest, ApplicantsKeepTheirValuesAsSentButTheGroupIdIsText) {
  TVLRegisManageListReformer reformer;
  // The array mixes a full applicant, a plain string, and three applicants whose "imGroupID" is
  // null, a number, or missing. The first entry also carries an "extra" key that no reformer key
  // stands for.
  Value data = Value::array({
      {{"userName", "苏晴"},
       {"enrollID", "9101"},
       {"confirmType", 9},
       {"setCredit", "20"},
       {"constellation", "巨蟹座"},
       {"lat", nullptr},
       {"imGroupID", "1468203451"},
       {"extra", "dropped"}},
      "not an applicant",
      {{"userName", "阿杰"}, {"imGroupID", nullptr}},
      {{"userName", "李想"}, {"imGroupID", 1468203451}},
      {{"userName", "许诺"}},
  });
  // The applicants manager is the one this reformer knows, so the answer's "data" array is turned
  // into a list of records.
  Value list = reformer.reformData(*applicants, answerWith(data));
  // Five entries go in and four come out: the string is not an object and is dropped, while the
  // three sparse objects are kept.
  ASSERT_EQ(list.size(), 4u);
  // Values come out as they were sent: confirmType stays the number 9, setCredit stays the text
  // "20", and lat stays null. Each source key is renamed to its reformer key constant, and "extra"
  // has no constant, so it does not appear.
  EXPECT_EQ(list[0], (Value{{TVLRegisManageListReformerKeyUserName, "苏晴"},
                            {TVLRegisManageListReformerKeyEnrollID, "9101"},
                            {TVLRegisManageListReformerKeyConfirmType, 9},
                            {TVLRegisManageListReformerKeySetCredit, "20"},
                            {TVLRegisManageListReformerKeyConstellationID, "巨蟹座"},
                            {TVLRegisManageListReformerKeyLat, nullptr},
                            {TVLRegisManageListReformerKeyImGroupID, "1468203451"}}));
  // Only a text group id is copied. Null, the number 1468203451 and a missing key all become "". A
  // key such as setCredit that is absent from the source stays absent rather than being filled in.
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(list[i][TVLRegisManageListReformerKeyImGroupID], "") << i;
    EXPECT_FALSE(list[i].contains(TVLRegisManageListReformerKeySetCredit)) << i;
  }
  // The entry with nothing but a name is kept in its place at index 3.
  EXPECT_EQ(list[3][TVLRegisManageListReformerKeyUserName], "许诺");
}

TEST_F(RecordTest, ApplicantListsWithoutApplicantsAreEmptyAndOtherManagersGetNull) {
  TVLRegisManageListReformer reformer;
  // Null, an empty array, an empty object, a string, and an array holding no objects each give an
  // empty list rather than null.
  for (const Value& data :
       {Value(), Value::array(), Value::object(), Value("x"), Value::array({1, "a", nullptr})}) {
    EXPECT_EQ(reformer.reformData(*applicants, answerWith(data)), Value::array()) << data;
  }
  // An answer with no "data" key at all gives an empty list as well.
  EXPECT_EQ(reformer.reformData(*applicants, Value::object()), Value::array());
  // Handed the evaluation manager, the applicant reformer gives null even though the data would
  // make a valid applicant.
  EXPECT_TRUE(
      reformer.reformData(*evaluate, answerWith(Value::array({{{"userName", "x"}}}))).is_null());
}

TEST_F(RecordTest, TheEvaluationRecordMixesTextAndAsSentValues) {
  // Each field tests one rule. inviteID must not be copied, the number 501 in activityName must
  // not become text, job and age are null, payCredit is a number, and evalList ends with a
  // non-object entry.
  Value data = {{"inviteID", "1001"},
                {"userID", "20000"},
                {"job", nullptr},
                {"age", nullptr},
                {"activityName", 501},
                {"payCredit", 30},
                {"evalList", Value::array({{{"evalID", "61"},
                                            {"userID", "20005"},
                                            {"evalUserName", "苏晴"},
                                            {"evalLevel", 1},
                                            {"commentTime", "11-28 23:10"}},
                                           "not an evaluation"})}};
  TVLInvitationEvaluateReformer reformer;
  Value record = reformer.reformData(*evaluate, answerWith(data));
  // The evaluation record is a two-element array: element 0 wraps the invitation info in a
  // one-element array, and element 1 is the list of evaluations.
  ASSERT_EQ(record.size(), 2u);
  const Value& info = record[0][0];
  // A null in a text key becomes "", while a null age is kept as a present null. The text keys
  // take only text: activityName was the number 501 and comes out "".
  EXPECT_EQ(info[TVLInvitationEvaluationReformerKeyJob], "");
  EXPECT_TRUE(info[TVLInvitationEvaluationReformerKeyAge].is_null());
  EXPECT_TRUE(info.contains(TVLInvitationEvaluationReformerKeyAge));
  EXPECT_EQ(info[TVLInvitationEvaluationReformerKeyActivityName], "");
  // payCredit keeps the number 30 as sent, and userID keeps its text.
  EXPECT_EQ(info[TVLInvitationEvaluationReformerKeyPayCredit], 30);
  EXPECT_EQ(info[TVLInvitationEvaluationReformerKeyactivityLink], "");
  EXPECT_EQ(info[TVLInvitationEvaluationReformerKeyUserID], "20000");
  // Checks every value, so no key anywhere in the info carries the sent inviteID.
  for (const auto& [key, value] : info.items()) EXPECT_NE(value, "1001") << key;
  // 7 text keys, 3 sent keys present.
  EXPECT_EQ(info.size(), 10u);
  // The string in evalList is dropped, leaving only the one evaluation object.
  ASSERT_EQ(record[1].size(), 1u);
  // The evaluation's own userID is filed under the EvalUserID key, so it does not clash with the
  // inviter's UserID.
  EXPECT_EQ(record[1][0], (Value{{TVLInvitationEvaluationReformerKeyEvalID, "61"},
                                 {TVLInvitationEvaluationReformerKeyEvalUserID, "20005"},
                                 {TVLInvitationEvaluationReformerKeyEvalUserName, "苏晴"},
                                 {TVLInvitationEvaluationReformerKeyEvalLevel, 1},
                                 {TVLInvitationEvaluationReformerKeycommentTime, "11-28 23:10"}}));
  // The key constants are the shared prefix with the field name appended.
  EXPECT_EQ(std::string(TVLInvitationEvaluationReformerKey) + "ActivityName",
            TVLInvitationEvaluationReformerKeyActivityName);
}

TEST_F(RecordTest, AnEmptyEvaluationDataHoldsTheSevenTextKeys) {
  // The static builder takes the whole answer without a manager. A null "data" gives an empty
  // array, not the two-element record.
  Value record = TVLInvitationEvaluateReformer::buildInvitationDetailArray(answerWith(Value()));
  EXPECT_EQ(record, Value::array());
  record = TVLInvitationEvaluateReformer::buildInvitationDetailArray(answerWith(Value::object()));
  ASSERT_EQ(record.size(), 2u);
  // An empty object still yields all seven text keys, each "", and none of the as-sent keys,
  // because nothing was sent for them.
  EXPECT_EQ(record[0][0], (Value{{TVLInvitationEvaluationReformerKeyactivityID, ""},
                                 {TVLInvitationEvaluationReformerKeyactivityLink, ""},
                                 {TVLInvitationEvaluationReformerKeyActivityName, ""},
                                 {TVLInvitationEvaluationReformerKeyPosterImg, ""},
                                 {TVLInvitationEvaluationReformerKeyDuties, ""},
                                 {TVLInvitationEvaluationReformerKeyJob, ""},
                                 {TVLInvitationEvaluationReformerKeyActivityAddress, ""}}));
  EXPECT_EQ(record[1], Value::array());
  TVLInvitationEvaluateReformer reformer;
  // The evaluation reformer gives null for the applicant manager, even with an object in "data".
  EXPECT_TRUE(reformer.reformData(*applicants, answerWith(Value::object())).is_null());
}

}  // namespace
