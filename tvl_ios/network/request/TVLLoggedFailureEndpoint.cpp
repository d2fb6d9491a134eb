#include "tvl_ios/network/request/TVLLoggedFailureEndpoint.h"

#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

void TVLLoggedFailureEndpoint::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  TVLLog::debug("ERROR:%@",
                response && response->content() ? *response->content() : base::nullValue());
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
