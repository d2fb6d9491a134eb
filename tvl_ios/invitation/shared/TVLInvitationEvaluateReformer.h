// The evaluation record, made from the answer of "interface=Comment&api=EvaluationInit":
// [[info dictionary], [evaluation dictionaries...]], the same form as the detail record, so the
// header cell shows either (keys are TVLInvitationEvaluationReformerKey + a field name). Most
// values are kept as sent (a missing field leaves its key absent); activityID, activityLink,
// ActivityName, PosterImg, Duties, Job and ActivityAddress are always text ("" when not a
// string). An evaluation's "userID" is kept under EvalUserID. An answer whose "data" is not a
// dictionary gives an empty record; an "evalList" that is not a list, and entries that are not
// dictionaries, are skipped. Thread-safe (no state).
#pragma once

#include "tvl_ios/invitation/shared/TVLRecordFields.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

TVL_RECORD_KEY(TVLInvitationEvaluationReformerKey);

// The info dictionary (section 0).
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyUserID);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyUserName);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyUserImg);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyAge);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeySex);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyConstellation);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyInviteTime);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyPayType);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyInviteObject);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyInviteNum);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyTitle);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyContent);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyPayCredit);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyactivityID);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyactivityLink);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyActivityName);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyPosterImg);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyActivityTime);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyDuties);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyJob);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyActivityAddress);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyActivityPay);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyRead);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyInvited);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyComment);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyUserList);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyIfEval);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyLat);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyLng);

// An evaluation dictionary (section 1).
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyEvalID);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyEvalUserID);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyEvalUserImg);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyEvalUserName);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyEvalContent);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeycommentTime);
TVL_RECORD_KEY(TVLInvitationEvaluationReformerKeyEvalLevel);

class TVLInvitationEvaluateReformer : public RTAPIManagerCallbackDataReformer {
 public:
  // The record for a TVLEvaluateAPIManager (or a subclass); null for any other.
  base::Value reformData(RTAPIBaseManager& manager, const base::Value& data) override;

  // The record of a whole answer ("code", "msg", "data").
  static base::Value buildInvitationDetailArray(const base::Value& answer);
};
