/*
 * Turns the evaluation answer into a two-section record. reformData accepts only a
 * TVLEvaluateAPIManager and hands the whole answer to buildInvitationDetailArray. That method maps
 * the "data" dictionary through the info table into section 0, and each "evalList" entry through
 * the evaluation table into section 1. The two field tables decide every key that can appear and
 * how each value is stored, so adding a field means a key in the header and a row here. No state
 * is kept between calls.
 */
#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLEvaluationAPIManagers.h"

namespace {

// Short aliases for the two TVLStoreAs modes, used only to keep the table rows narrow.
constexpr TVLStoreAs kInvitationEvaluateReformerSent = TVLStoreAs::kSent;
constexpr TVLStoreAs kText = TVLStoreAs::kText;

// Read from the "data" dictionary itself, each row taking one server field into one key; only the
// seven kText rows differ in how their values are stored.
const TVLRecordField kInvitationEvaluateReformerInfoFields[] = {
    {TVLInvitationEvaluationReformerKeyUserID, "userID", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyUserName, "userName", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyUserImg, "userImg", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyAge, "age", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeySex, "sex", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyConstellation, "constellation",
     kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyInviteTime, "inviteTime", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyPayType, "payType", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyInviteObject, "inviteObject",
     kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyInviteNum, "inviteNum", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyTitle, "title", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyContent, "content", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyPayCredit, "payCredit", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyactivityID, "activityID", kText},
    {TVLInvitationEvaluationReformerKeyactivityLink, "activityLink", kText},
    {TVLInvitationEvaluationReformerKeyActivityName, "activityName", kText},
    {TVLInvitationEvaluationReformerKeyPosterImg, "posterImg", kText},
    {TVLInvitationEvaluationReformerKeyActivityTime, "activityTime",
     kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyDuties, "duties", kText},
    {TVLInvitationEvaluationReformerKeyJob, "job", kText},
    {TVLInvitationEvaluationReformerKeyActivityAddress, "activityAddress", kText},
    {TVLInvitationEvaluationReformerKeyActivityPay, "activityPay", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyRead, "read", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyInvited, "invited", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyComment, "comment", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyUserList, "userList", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyIfEval, "ifEval", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyLat, "lat", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyLng, "lng", kInvitationEvaluateReformerSent},
};

// Read from each "evalList" entry; the entry's "userID" goes under EvalUserID, so it never clashes
// with the info dictionary's UserID.
const TVLRecordField kEvaluationFields[] = {
    {TVLInvitationEvaluationReformerKeyEvalID, "evalID", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyEvalUserID, "userID", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyEvalUserImg, "evalUserImg", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyEvalUserName, "evalUserName",
     kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyEvalContent, "evalContent", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeycommentTime, "commentTime", kInvitationEvaluateReformerSent},
    {TVLInvitationEvaluationReformerKeyEvalLevel, "evalLevel", kInvitationEvaluateReformerSent},
};

}  // namespace

base::Value TVLInvitationEvaluateReformer::reformData(RTAPIBaseManager& manager,
                                                      const base::Value& data) {
  // Any other manager gets a null value rather than an empty record, which keeps a wrong pairing
  // distinguishable from an empty answer.
  if (!dynamic_cast<TVLEvaluateAPIManager*>(&manager)) return base::Value();
  return buildInvitationDetailArray(data);
}

// Example: {"data": {"title": "a", "evalList": [{"evalID": 1}]}} gives [[{Title: "a"}], [{EvalID:
// 1}]], and fields the server left out add no keys.
base::Value TVLInvitationEvaluateReformer::buildInvitationDetailArray(const base::Value& answer) {
  base::Value record = base::Value::array();
  const base::Value& data = base::member(answer, "data");
  // A missing or non-dictionary "data" returns an empty array, not null.
  if (!data.is_object()) return record;
  // Section 0 is a one-element array holding the info dictionary, the same shape as the detail
  // record's first section.
  record.push_back(
      base::Value::array({TVLRecordFromFields(data, kInvitationEvaluateReformerInfoFields)}));
  // Section 1 comes from "evalList" inside "data", not from the top level of the answer.
  record.push_back(TVLRecordsFromList(base::member(data, "evalList"), kEvaluationFields));
  return record;
}
