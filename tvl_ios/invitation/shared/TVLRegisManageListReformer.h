// The applicant record: one user who signed up for an invitation, as its launcher manages the
// sign-ups, made from the answer of "interface=Invite&api=RegisManageList" ("data" is the list).
// Values are kept as sent (a missing field leaves its key absent, a null stays null, a number
// stays a number), except ImGroupID, the invitation's group-chat id, which is always text ("" when
// it is not a string). Entries that are not dictionaries are skipped; anything but a list gives
// an empty list. Thread-safe (no state).
#pragma once

#include "tvl_ios/invitation/shared/TVLRecordFields.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

TVL_RECORD_KEY(TVLRegisManageListReformerKeyUserName);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyEnrollID);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyUserID);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyPhone);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyUserImg);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyAge);
TVL_RECORD_KEY(TVLRegisManageListReformerKeySex);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyConstellationID);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyJoinTime);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyLat);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyLng);
TVL_RECORD_KEY(TVLRegisManageListReformerKeySetCredit);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyConfirmType);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyDuties);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyJob);
TVL_RECORD_KEY(TVLRegisManageListReformerKeyImGroupID);

class TVLRegisManageListReformer : public RTAPIManagerCallbackDataReformer {
 public:
  // The applicant list for a TVLRegisManageListAPIManager (or a subclass); null for any other.
  base::Value reformData(RTAPIBaseManager& manager, const base::Value& data) override;
};
