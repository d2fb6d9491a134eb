/*
 * Reshapes the applicant-list answer into records keyed by the exported
 * TVLRegisManageListReformerKey constants. reformData checks the manager's type, then hands the
 * answer's "data" to TVLRecordsFromList with the field table below. So the table alone decides
 * which server fields reach a record and how they are stored.
 */
#include "tvl_ios/invitation/shared/TVLRegisManageListReformer.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLRegisManageListAPIManager.h"

namespace {

constexpr TVLStoreAs kSent = TVLStoreAs::kSent;

// The table's order is the order of keys in each record. Every field is kept as sent except
// imGroupID, which is stored as text. The ConstellationID key reads the server field
// "constellation".
const TVLRecordField kApplicantFields[] = {
    {TVLRegisManageListReformerKeyUserName, "userName", kSent},
    {TVLRegisManageListReformerKeyEnrollID, "enrollID", kSent},
    {TVLRegisManageListReformerKeyUserID, "userID", kSent},
    {TVLRegisManageListReformerKeyPhone, "phone", kSent},
    {TVLRegisManageListReformerKeyUserImg, "userImg", kSent},
    {TVLRegisManageListReformerKeyAge, "age", kSent},
    {TVLRegisManageListReformerKeySex, "sex", kSent},
    {TVLRegisManageListReformerKeyConstellationID, "constellation", kSent},
    {TVLRegisManageListReformerKeyJoinTime, "joinTime", kSent},
    {TVLRegisManageListReformerKeyLat, "lat", kSent},
    {TVLRegisManageListReformerKeyLng, "lng", kSent},
    {TVLRegisManageListReformerKeySetCredit, "setCredit", kSent},
    {TVLRegisManageListReformerKeyConfirmType, "confirmType", kSent},
    {TVLRegisManageListReformerKeyDuties, "duties", kSent},
    {TVLRegisManageListReformerKeyJob, "job", kSent},
    {TVLRegisManageListReformerKeyImGroupID, "imGroupID", TVLStoreAs::kText},
};

}  // namespace

base::Value TVLRegisManageListReformer::reformData(RTAPIBaseManager& manager,
                                                   const base::Value& data) {
  if (!dynamic_cast<TVLRegisManageListAPIManager*>(&manager)) return base::Value();
  // When "data" is not an array, TVLRecordsFromList returns an empty array.
  return TVLRecordsFromList(base::member(data, "data"), kApplicantFields);
}
