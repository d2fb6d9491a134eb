/*
 * Turns a list answer into invitation records. reformData picks the list kind from the manager's
 * class, and reformList finds where that kind keeps its list. fieldsOf gives the kind's key
 * layout, and TVLRecordsFromList writes one record per element with those fields, every value
 * stored as text.
 */
#include "tvl_ios/invitation/shared/TVLInvitationListReformer.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLInvitationAPIManager.h"
#include "tvl_ios/invitation/shared/TVLInviteCollectListAPIManager.h"
#include "tvl_ios/invitation/shared/TVLSendInvitationsAPIManager.h"
#include "tvl_ios/invitation/shared/TVLSignUpInvitationsAPIManager.h"

namespace {

// Every field of every layout is stored as text.
constexpr TVLStoreAs kInvitationListReformerText = TVLStoreAs::kText;

// The keys in the order they are written; PosterImg (launched) and CollectID (liked) only
// belong to their lists.
const TVLRecordField kCollectID = {TVLInvitationListReformerCollectID, "collectID",
                                   kInvitationListReformerText};
const TVLRecordField kPosterImg = {TVLInvitationListReformerPosterImg, "posterImg",
                                   kInvitationListReformerText};
const TVLRecordField kLeading[] = {
    {TVLInvitationListReformerInviteID, "inviteID", kInvitationListReformerText},
    {TVLInvitationListReformerUserName, "userName", kInvitationListReformerText},
    {TVLInvitationListReformerUserID, "userID", kInvitationListReformerText},
    {TVLInvitationListReformerUserImg, "userImg", kInvitationListReformerText},
};
const TVLRecordField kTrailing[] = {
    {TVLInvitationListReformerLat, "lat", kInvitationListReformerText},
    {TVLInvitationListReformerLng, "lng", kInvitationListReformerText},
    {TVLInvitationListReformerAge, "age", kInvitationListReformerText},
    {TVLInvitationListReformerSex, "sex", kInvitationListReformerText},
    {TVLInvitationListReformerConstellation, "constellation", kInvitationListReformerText},
    {TVLInvitationListReformerActivityName, "activityName", kInvitationListReformerText},
    {TVLInvitationListReformerDesc, "desc", kInvitationListReformerText},
    {TVLInvitationListReformerContent, "content", kInvitationListReformerText},
    {TVLInvitationListReformerInviteTime, "inviteTime", kInvitationListReformerText},
    {TVLInvitationListReformerInviteType, "inviteType", kInvitationListReformerText},
    {TVLInvitationListReformerPayType, "payType", kInvitationListReformerText},
    {TVLInvitationListReformerRead, "read", kInvitationListReformerText},
    {TVLInvitationListReformerInvited, "invited", kInvitationListReformerText},
    {TVLInvitationListReformerComment, "comment", kInvitationListReformerText},
    {TVLInvitationListReformerCredit, "payCredit", kInvitationListReformerText},
    {TVLInvitationListReformerCityName, "cityName", kInvitationListReformerText},
    {TVLInvitationListReformerJob, "job", kInvitationListReformerText},
    {TVLInvitationListReformerDuties, "duties", kInvitationListReformerText},
};

// Home and signed-up records have 4 + 18 = 22 keys. Liked records put CollectID first (23 keys),
// and launched records put PosterImg after userImg (23 keys).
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
  // The checks run in order, so a manager that derives from more than one of these classes is read
  // by the first match.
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
  // Any other manager gets the answer back unchanged.
  return data;
}

base::Value TVLInvitationListReformer::reformList(TVLInvitationListKind kind,
                                                  const base::Value& answer) {
  const base::Value& data = base::member(answer, "data");
  std::vector<TVLRecordField> fields = fieldsOf(kind);
  switch (kind) {
    case TVLInvitationListKind::kLaunched:
      // The launched list is "data" itself and has no empty check here.
      return TVLRecordsFromList(data, fields);
    case TVLInvitationListKind::kSignedUp:
      // When TVLHasNoEntries judges "data" to be empty, this gives an empty array, not a pair of
      // empty lists.
      if (TVLHasNoEntries(data)) return base::Value::array();
      // Element 0 holds the confirmed records and element 1 holds the others, both with the same
      // layout.
      return base::Value::array({TVLRecordsFromList(base::member(data, "confirmed"), fields),
                                 TVLRecordsFromList(base::member(data, "others"), fields)});
    // Home and liked share the path below and differ only in their fields.
    case TVLInvitationListKind::kHome:
    case TVLInvitationListKind::kLiked:
      break;
  }
  if (TVLHasNoEntries(data)) return base::Value::array();
  // Home and liked read the list under "data"."invite".
  return TVLRecordsFromList(base::member(data, "invite"), fields);
}
