#include "tvl_ios/network/request/TVLLoggedFailureEndpoint.h"

#include "platform/base/format.h"
#include "platform/base/log_sink.h"
#include "tvl_ios/network/request/AIFURLResponse.h"

// The failure line is a console line: written whatever the start-up log mask.
void TVLLoggedFailureEndpoint::beforePerformFailWithResponse(const AIFURLResponsePtr& response) {
  base::logLine(base::LogLevel::kInfo,
                base::format("ERROR:%@", response && response->content() ? *response->content()
                                                                         : base::nullValue()));
  RTAPIBaseManager::beforePerformFailWithResponse(response);
}
