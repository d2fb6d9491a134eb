/*
 * Fills a logger configuration from the shared context's current channel ID and application name,
 * plus fixed service, method and form-key names.
 */
#include "tvl_ios/network/request/AIFLoggerConfiguration.h"

#include "tvl_ios/network/request/AIFAppContext.h"
#include "tvl_ios/network/request/AIFServiceIdentifiers.h"

// The strings are copied at call time, so a later setChannelID or setAppName on the context does
// not reach a configuration built earlier.
void AIFLoggerConfiguration::configWithAppType(long long /*appType*/) {
  AIFAppContext& context = AIFAppContext::sharedInstance();
  channelID = context.channelID();
  appKey = "appKey";
  logAppName = context.appName();
  serviceType = kAIFServiceTvl;
  sendLogMethod = "admin.writeAppLog";
  sendActionMethod = "admin.recordaction";
  sendLogKey = "data";
  sendActionKey = "action_note";
}
