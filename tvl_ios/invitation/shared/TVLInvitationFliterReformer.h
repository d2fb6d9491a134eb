// The filter sections of the invitations tab, made from the answer of
// TVLInvitationFliterAPIManager: for "inviteTime" ("约会日期"), "inviteType" ("约会类型"),
// "kind" ("约会分类") and "sex" ("发起者性别"), in that order and each only when "data" holds
// it, a dictionary of the key (FilterType), the title (FilterName) and the option list as sent
// (FilterList). Thread-safe (no state).
#pragma once

#include "tvl_ios/invitation/shared/TVLRecordFields.h"
#include "tvl_ios/network/request/RTAPIManagerProtocols.h"

TVL_RECORD_KEY(TVLInvitationFliterReformerKeyFilterType);
TVL_RECORD_KEY(TVLInvitationFliterReformerKeyFilterName);
TVL_RECORD_KEY(TVLInvitationFliterReformerKeyFilterList);

class TVLInvitationFliterReformer : public RTAPIManagerCallbackDataReformer {
 public:
  // The sections for a TVLInvitationFliterAPIManager (an empty array when "data" is not a
  // dictionary); null for any other manager. `data` is the whole answer.
  base::Value reformData(RTAPIBaseManager& manager, const base::Value& data) override;
};
