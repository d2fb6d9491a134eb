// Where the action logger sends its logs: channel, application, service and method names and
// the form keys. A plain value; not synchronised.
#pragma once

#include <string>

struct AIFLoggerConfiguration {
  std::string channelID;
  std::string appKey;
  std::string logAppName;
  std::string serviceType;
  std::string sendLogMethod;
  std::string sendActionMethod;
  std::string sendLogKey;
  std::string sendActionKey;

  // Fills every field from the request-layer context and the fixed names. `appType` is not
  // used.
  void configWithAppType(long long appType);
};
