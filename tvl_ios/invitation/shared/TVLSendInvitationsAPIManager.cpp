/*
 * Adapts the paged manager to the launched-invitation list. The base reform runs before the
 * signed-in user rule, rows come from "data", and a non-array page ends paging only when it holds
 * nothing.
 */
#include "tvl_ios/invitation/shared/TVLSendInvitationsAPIManager.h"

#include <nlohmann/json.hpp>

#include "platform/base/value_readers.h"
#include "tvl_ios/invitation/shared/TVLRecordFields.h"
#include "tvl_ios/invitation/shared/TVLSignedInUserParams.h"

base::Value TVLSendInvitationsAPIManager::reformParams(const base::Value& params) {
  return TVLParamsWithSignedInUserID(RTAPIPagedManager::reformParams(params));
}

base::Value TVLSendInvitationsAPIManager::pageRows() {
  return base::member(fetchedRawData(), "data");
}

void TVLSendInvitationsAPIManager::applyNonArrayPage(const base::Value& page) {
  if (TVLHasNoEntries(page)) {
    setNoMoreData(true);
  } else {
    applyPagingRule();
  }
}
