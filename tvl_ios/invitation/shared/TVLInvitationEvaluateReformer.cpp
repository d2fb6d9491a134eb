#include "tvl_ios/invitation/shared/TVLInvitationEvaluateReformer.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLEvaluationAPIManagers.h"

namespace {

constexpr TVLStoreAs kSent = TVLStoreAs::kSent;
constexpr TVLStoreAs kText = TVLStoreAs::kText;

const TVLRecordField kInfoFields[] = {
    {TVLInvitationEvaluationReformerKeyUserID, "userID", kSent},
    {TVLInvitationEvaluationReformerKeyUserName, "userName", kSent},
    {TVLInvitationEvaluationReformerKeyUserImg, "userImg", kSent},
    {TVLInvitationEvaluationReformerKeyAge, "age", kSent},
    {TVLInvitationEvaluationReformerKeySex, "sex", kSent},
    {TVLInvitationEvaluationReformerKeyConstellation, "constellation", kSent},
    {TVLInvitationEvaluationReformerKeyInviteTime, "inviteTime", kSent},
    {TVLInvitationEvaluationReformerKeyPayType, "payType", kSent},
    {TVLInvitationEvaluationReformerKeyInviteObject, "inviteObject", kSent},
    {TVLInvitationEvaluationReformerKeyInviteNum, "inviteNum", kSent},
    {TVLInvitationEvaluationReformerKeyTitle, "title", kSent},
    {TVLInvitationEvaluationReformerKeyContent, "content", kSent},
    {TVLInvitationEvaluationReformerKeyPayCredit, "payCredit", kSent},
    {TVLInvitationEvaluationReformerKeyactivityID, "activityID", kText},
    {TVLInvitationEvaluationReformerKeyactivityLink, "activityLink", kText},
    {TVLInvitationEvaluationReformerKeyActivityName, "activityName", kText},
    {TVLInvitationEvaluationReformerKeyPosterImg, "posterImg", kText},
    {TVLInvitationEvaluationReformerKeyActivityTime, "activityTime", kSent},
    {TVLInvitationEvaluationReformerKeyDuties, "duties", kText},
    {TVLInvitationEvaluationReformerKeyJob, "job", kText},
    {TVLInvitationEvaluationReformerKeyActivityAddress, "activityAddress", kText},
    {TVLInvitationEvaluationReformerKeyActivityPay, "activityPay", kSent},
    {TVLInvitationEvaluationReformerKeyRead, "read", kSent},
    {TVLInvitationEvaluationReformerKeyInvited, "invited", kSent},
    {TVLInvitationEvaluationReformerKeyComment, "comment", kSent},
    {TVLInvitationEvaluationReformerKeyUserList, "userList", kSent},
    {TVLInvitationEvaluationReformerKeyIfEval, "ifEval", kSent},
    {TVLInvitationEvaluationReformerKeyLat, "lat", kSent},
    {TVLInvitationEvaluationReformerKeyLng, "lng", kSent},
};

const TVLRecordField kEvaluationFields[] = {
    {TVLInvitationEvaluationReformerKeyEvalID, "evalID", kSent},
    {TVLInvitationEvaluationReformerKeyEvalUserID, "userID", kSent},
    {TVLInvitationEvaluationReformerKeyEvalUserImg, "evalUserImg", kSent},
    {TVLInvitationEvaluationReformerKeyEvalUserName, "evalUserName", kSent},
    {TVLInvitationEvaluationReformerKeyEvalContent, "evalContent", kSent},
    {TVLInvitationEvaluationReformerKeycommentTime, "commentTime", kSent},
    {TVLInvitationEvaluationReformerKeyEvalLevel, "evalLevel", kSent},
};

}  // namespace

base::Value TVLInvitationEvaluateReformer::reformData(RTAPIBaseManager& manager,
                                                      const base::Value& data) {
  if (!dynamic_cast<TVLEvaluateAPIManager*>(&manager)) return base::Value();
  return buildInvitationDetailArray(data);
}

base::Value TVLInvitationEvaluateReformer::buildInvitationDetailArray(const base::Value& answer) {
  base::Value record = base::Value::array();
  const base::Value& data = base::member(answer, "data");
  if (!data.is_object()) return record;
  record.push_back(base::Value::array({TVLRecordFromFields(data, kInfoFields)}));
  record.push_back(TVLRecordsFromList(base::member(data, "evalList"), kEvaluationFields));
  return record;
}
