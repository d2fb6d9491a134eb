/*
 * Turns the invitation detail answer into the record the detail screens read: a two-element array
 * whose first element is a one-element array holding the invitation's info record and whose second
 * holds the comment records. The two field tables drive both steps: TVLRecordFromFields builds the
 * info from the answer's data object with kInfoFields, and TVLRecordsFromList builds the comments
 * from its commentList with kCommentFields.
 */
#include "tvl_ios/invitation/shared/TVLInvitationDetailReformer.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLInvitationDetailAPIManager.h"

namespace {

constexpr TVLStoreAs kSent = TVLStoreAs::kSent;

// Each entry pairs the key used in the built record with the name the value has in the answer's
// data object; every entry uses kSent.
const TVLRecordField kInfoFields[] = {
    {TVLInvitationDetailReformerKeyInviteID, "inviteID", kSent},
    {TVLInvitationDetailReformerKeyUserID, "userID", kSent},
    {TVLInvitationDetailReformerKeyApplyID, "applyID", kSent},
    {TVLInvitationDetailReformerKeyImID, "imID", kSent},
    {TVLInvitationDetailReformerKeyEditOff, "editOff", kSent},
    {TVLInvitationDetailReformerKeyUserName, "userName", kSent},
    {TVLInvitationDetailReformerKeyUserImg, "userImg", kSent},
    {TVLInvitationDetailReformerKeyPhone, "phone", kSent},
    {TVLInvitationDetailReformerKeyAge, "age", kSent},
    {TVLInvitationDetailReformerKeySex, "sex", kSent},
    {TVLInvitationDetailReformerKeyJob, "job", kSent},
    {TVLInvitationDetailReformerKeyDuties, "duties", kSent},
    {TVLInvitationDetailReformerKeyConstellation, "constellation", kSent},
    {TVLInvitationDetailReformerKeyInviteTime, "inviteTime", kSent},
    {TVLInvitationDetailReformerKeyPayType, "payType", kSent},
    {TVLInvitationDetailReformerKeyInviteObject, "inviteObject", kSent},
    {TVLInvitationDetailReformerKeyInviteNum, "inviteNum", kSent},
    {TVLInvitationDetailReformerKeyTitle, "title", kSent},
    {TVLInvitationDetailReformerKeyContent, "content", kSent},
    {TVLInvitationDetailReformerKeyState, "state", kSent},
    {TVLInvitationDetailReformerKeyActivityID, "activityID", kSent},
    {TVLInvitationDetailReformerKeyactivityLink, "activityLink", kSent},
    {TVLInvitationDetailReformerKeyActivityName, "activityName", kSent},
    {TVLInvitationDetailReformerKeyPosterImg, "posterImg", kSent},
    {TVLInvitationDetailReformerKeyActivityTime, "activityTime", kSent},
    {TVLInvitationDetailReformerKeyActivityAddress, "activityAddress", kSent},
    {TVLInvitationDetailReformerKeyActivityPay, "activityPay", kSent},
    {TVLInvitationDetailReformerKeyRead, "read", kSent},
    {TVLInvitationDetailReformerKeyInvited, "invited", kSent},
    {TVLInvitationDetailReformerKeyComment, "comment", kSent},
    {TVLInvitationDetailReformerKeyPayCredit, "payCredit", kSent},
    {TVLInvitationDetailReformerKeySetCredit, "setCredit", kSent},
    {TVLInvitationDetailReformerKeyUrl, "url", kSent},
    {TVLInvitationDetailReformerKeyCollect, "ifCollect", kSent},
    {TVLInvitationDetailReformerKeyLat, "lat", kSent},
    {TVLInvitationDetailReformerKeyLng, "lng", kSent},
    {TVLInvitationDetailReformerKeyFreeChatTimes, "freeChatTimes", kSent},
    {TVLInvitationDetailReformerKeyIfConsumeTamblet, "ifConsumeTamblet", kSent},
};

// Applied to the elements of commentList; the commenter's ID has the same name, userID, as in the
// info table but goes under its own comment key.
const TVLRecordField kCommentFields[] = {
    {TVLInvitationDetailReformerKeyCommentID, "commentID", kSent},
    {TVLInvitationDetailReformerKeyCommentUserID, "userID", kSent},
    {TVLInvitationDetailReformerKeyCommentUserImg, "commentUserImg", kSent},
    {TVLInvitationDetailReformerKeycommentUserName, "commentUserName", kSent},
    {TVLInvitationDetailReformerKeyCommentAge, "commentAge", kSent},
    {TVLInvitationDetailReformerKeyCommentSex, "commentSex", kSent},
    {TVLInvitationDetailReformerKeyCommentContent, "commentContent", kSent},
    {TVLInvitationDetailReformerKeycommentTime, "commentTime", kSent},
};

}  // namespace

base::Value TVLInvitationDetailReformer::reformData(RTAPIBaseManager& manager,
                                                    const base::Value& data) {
  // Only the detail API manager's answers are reformed; any other manager gets a
  // default-constructed Value rather than an array.
  if (!dynamic_cast<TVLInvitationDetailAPIManager*>(&manager)) return base::Value();
  return buildInvitationDetailArray(data);
}

base::Value TVLInvitationDetailReformer::buildInvitationDetailArray(const base::Value& answer) {
  base::Value record = base::Value::array();
  const base::Value& data = base::member(answer, "data");
  // A missing or non-object data gives an empty array, with no info or comment element at all.
  if (!data.is_object()) return record;
  // Wrapping the info record in its own array makes both elements lists, e.g. [[info], [comment,
  // comment]] when commentList yields two records.
  record.push_back(base::Value::array({TVLRecordFromFields(data, kInfoFields)}));
  record.push_back(TVLRecordsFromList(base::member(data, "commentList"), kCommentFields));
  return record;
}
