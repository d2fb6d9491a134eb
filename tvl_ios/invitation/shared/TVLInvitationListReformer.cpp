#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLInvitationAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInviteCollectListAPIManager.h"
#include "tvl_ios/invitation/shared/TVLSendInvitationsAPIManager.h"
#include "tvl_ios/invitation/shared/TVLSignUpInvitationsAPIManager.h"

namespace {

constexpr TVLStoreAs kText = TVLStoreAs::kText;

// The keys in the order they are written; PosterImg (launched) and CollectID (liked) only
// belong to their lists.
const TVLRecordField kCollectID = {TVLInvitationListReformerCollectID, "collectID", kText};
const TVLRecordField kPosterImg = {TVLInvitationListReformerPosterImg, "posterImg", kText};
const TVLRecordField kLeading[] = {
    {TVLInvitationListReformerInviteID, "inviteID", kText},
    {TVLInvitationListReformerUserName, "userName", kText},
    {TVLInvitationListReformerUserID, "userID", kText},
    {TVLInvitationListReformerUserImg, "userImg", kText},
};
const TVLRecordField kTrailing[] = {
    {TVLInvitationListReformerLat, "lat", kText},
    {TVLInvitationListReformerLng, "lng", kText},
    {TVLInvitationListReformerAge, "age", kText},
    {TVLInvitationListReformerSex, "sex", kText},
    {TVLInvitationListReformerConstellation, "constellation", kText},
    {TVLInvitationListReformerActivityName, "activityName", kText},
    {TVLInvitationListReformerDesc, "desc", kText},
    {TVLInvitationListReformerContent, "content", kText},
    {TVLInvitationListReformerInviteTime, "inviteTime", kText},
    {TVLInvitationListReformerInviteType, "inviteType", kText},
    {TVLInvitationListReformerPayType, "payType", kText},
    {TVLInvitationListReformerRead, "read", kText},
    {TVLInvitationListReformerInvited, "invited", kText},
    {TVLInvitationListReformerComment, "comment", kText},
    {TVLInvitationListReformerCredit, "payCredit", kText},
    {TVLInvitationListReformerCityName, "cityName", kText},
    {TVLInvitationListReformerJob, "job", kText},
    {TVLInvitationListReformerDuties, "duties", kText},
};

std::vector<TVLRecordField> fieldsOf(TVLInvitationListKind kind) {
  std::vector<TVLRecordField> fields;
  if (kind == TVLInvitationListKind::kLiked) fields.push_back(kCollectID);
  fields.insert(fields.end(), std::begin(kLeading), std::end(kLeading));
  if (kind == TVLInvitationListKind::kLaunched) fields.push_back(kPosterImg);
  fields.insert(fields.end(), std::begin(kTrailing), std::end(kTrailing));
  return fields;
}

}  // namespace

base::Value TVLInvitationListReformer::reformData(RTAPIBaseManager& manager,
                                                  const base::Value& data) {
  if (dynamic_cast<TVLInvitationAPIManager*>(&manager)) {
    return reformList(TVLInvitationListKind::kHome, data);
  }
  if (dynamic_cast<TVLSendInvitationsAPIManager*>(&manager)) {
    return reformList(TVLInvitationListKind::kLaunched, data);
  }
  if (dynamic_cast<TVLSignUpInvitationsAPIManager*>(&manager)) {
    return reformList(TVLInvitationListKind::kSignedUp, data);
  }
  if (dynamic_cast<TVLInviteCollectListAPIManager*>(&manager)) {
    return reformList(TVLInvitationListKind::kLiked, data);
  }
  return data;
}

base::Value TVLInvitationListReformer::reformList(TVLInvitationListKind kind,
                                                  const base::Value& answer) {
  const base::Value& data = base::member(answer, "data");
  std::vector<TVLRecordField> fields = fieldsOf(kind);
  switch (kind) {
    case TVLInvitationListKind::kLaunched:
      return TVLRecordsFromList(data, fields);
    case TVLInvitationListKind::kSignedUp:
      if (TVLHasNoEntries(data)) return base::Value::array();
      return base::Value::array({TVLRecordsFromList(base::member(data, "confirmed"), fields),
                                 TVLRecordsFromList(base::member(data, "others"), fields)});
    case TVLInvitationListKind::kHome:
    case TVLInvitationListKind::kLiked:
      break;
  }
  if (TVLHasNoEntries(data)) return base::Value::array();
  return TVLRecordsFromList(base::member(data, "invite"), fields);
}
