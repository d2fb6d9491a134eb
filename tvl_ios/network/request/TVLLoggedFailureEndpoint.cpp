#include "tvl_ios/network/request/TVLLoggedFailureEndpoint.h"

#include "platform/base/value_readers.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

// The failure line is a console line: written whatever the start-up log mask.
void TVLLoggedFailureEndpoint::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  logAnswerLine("ERROR:",
                response && response->content() ? *response->content() : base::nullValue());
  if (failureHook_ == FailureHook::kBase) RTAPIBaseManager::beforePerformFailWithResponse(response);
}
