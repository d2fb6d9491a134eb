// The invitation detail record, made from the answer of "interface=Invite&api=InviteDetails":
// [[info dictionary], [comment dictionaries...]]. Keys are TVLInvitationDetailReformerKey
// followed by a field name (the header cell builds the info keys that way at run time); values
// are the server's as sent: a missing field leaves its key absent, a null stays null, a number
// stays a number. Only Collect ("ifCollect") and CommentUserID (the comment's "userID") differ
// from their fields' names. An answer whose "data" is not a dictionary gives an empty record;
// a "commentList" that is not a list, and entries that are not dictionaries, are skipped.
// Thread-safe (no state).
#pragma once

#include "tvl_ios/invitation/shared/TVLRecordFields.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

TVL_RECORD_KEY(TVLInvitationDetailReformerKey);

// The info dictionary (section 0).
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyInviteID);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyUserID);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyApplyID);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyImID);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyEditOff);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyUserName);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyUserImg);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyPhone);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyAge);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeySex);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyJob);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyDuties);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyConstellation);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyInviteTime);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyPayType);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyInviteObject);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyInviteNum);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyTitle);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyContent);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyState);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyActivityID);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyactivityLink);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyActivityName);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyPosterImg);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyActivityTime);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyActivityAddress);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyActivityPay);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyRead);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyInvited);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyComment);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyPayCredit);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeySetCredit);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyUrl);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyCollect);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyLat);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyLng);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyFreeChatTimes);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyIfConsumeTamblet);

// A comment dictionary (section 1).
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyCommentID);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyCommentUserID);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyCommentUserImg);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeycommentUserName);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyCommentAge);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyCommentSex);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeyCommentContent);
TVL_RECORD_KEY(TVLInvitationDetailReformerKeycommentTime);

class TVLInvitationDetailReformer : public RTAPIManagerCallbackDataReformer {
 public:
  // The record for a TVLInvitationDetailAPIManager (or a subclass); null for any other.
  base::Value reformData(RTAPIBaseManager& manager, const base::Value& data) override;

  // The record of a whole answer ("code", "msg", "data").
  static base::Value buildInvitationDetailArray(const base::Value& answer);
};
