// The invitation record: the flat dictionary of texts every list of invitations shows its rows
// from. One reformer makes the records of four lists and picks the layout by the class of the
// manager that asks (a subclass counts as its class), in this order: the invitations tab
// (TVLInvitationAPIManager, "data"."invite"), the launched list (TVLSendInvitationsAPIManager,
// "data" itself, with PosterImg), the signed-up list (TVLSignUpInvitationsAPIManager, the pair
// [confirmed, others]) and the liked list (TVLInviteCollectListAPIManager, "data"."invite",
// with CollectID first). Any other manager gets the answer back unchanged.
//
// Every key of the list's layout is present; its value is the server field when that is a
// string, else "" (a number too). Elements that are not dictionaries are skipped; a missing or
// malformed list gives no records. Nothing is reported. Records are dictionaries a screen may
// add its own keys to. Thread-safe (no state).
#pragma once

#include "tvl_ios/invitation/shared/TVLRecordFields.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

TVL_RECORD_KEY(TVLInvitationListReformerCollectID);
TVL_RECORD_KEY(TVLInvitationListReformerInviteID);
TVL_RECORD_KEY(TVLInvitationListReformerUserName);
TVL_RECORD_KEY(TVLInvitationListReformerUserID);
TVL_RECORD_KEY(TVLInvitationListReformerUserImg);
TVL_RECORD_KEY(TVLInvitationListReformerPosterImg);
TVL_RECORD_KEY(TVLInvitationListReformerLat);
TVL_RECORD_KEY(TVLInvitationListReformerLng);
TVL_RECORD_KEY(TVLInvitationListReformerAge);
TVL_RECORD_KEY(TVLInvitationListReformerSex);
TVL_RECORD_KEY(TVLInvitationListReformerConstellation);
TVL_RECORD_KEY(TVLInvitationListReformerActivityName);
TVL_RECORD_KEY(TVLInvitationListReformerDesc);
TVL_RECORD_KEY(TVLInvitationListReformerContent);
TVL_RECORD_KEY(TVLInvitationListReformerInviteTime);
TVL_RECORD_KEY(TVLInvitationListReformerInviteType);
TVL_RECORD_KEY(TVLInvitationListReformerPayType);
TVL_RECORD_KEY(TVLInvitationListReformerRead);
TVL_RECORD_KEY(TVLInvitationListReformerInvited);
TVL_RECORD_KEY(TVLInvitationListReformerComment);
TVL_RECORD_KEY(TVLInvitationListReformerCredit);
TVL_RECORD_KEY(TVLInvitationListReformerCityName);
TVL_RECORD_KEY(TVLInvitationListReformerJob);
TVL_RECORD_KEY(TVLInvitationListReformerDuties);

// The lists the reformer knows.
enum class TVLInvitationListKind { kHome, kLaunched, kSignedUp, kLiked };

class TVLInvitationListReformer : public RTAPIManagerCallbackDataReformer {
 public:
  // `data` is the whole answer ("code", "msg", "data").
  base::Value reformData(RTAPIBaseManager& manager, const base::Value& data) override;

  // The records of one list's answer, as reformData() gives them for that list's manager.
  static base::Value reformList(TVLInvitationListKind kind, const base::Value& answer);
};
