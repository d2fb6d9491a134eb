// The application server. Its base address is the "server.address" setting followed by
// "/interface?version=2.0&Ttype=ios&Tversion=<short version>&", the short version being the
// bundle's, read each time; a method name is appended to it as it stands. Thread-safe.
#pragma once

#include "tvl_ios/network/request/AIFService.h"

class AIFServiceTvl : public AIFService {
 public:
  bool isOnline() const override { return true; }
  std::string onlineApiBaseUrl() const override;
  std::string offlineApiBaseUrl() const override { return onlineApiBaseUrl(); }
  std::string onlineApiVersion() const override { return ""; }
  std::string offlineApiVersion() const override { return onlineApiVersion(); }
  std::string onlinePublicKey() const override { return ""; }
  std::string offlinePublicKey() const override { return onlinePublicKey(); }
  std::string onlinePrivateKey() const override { return ""; }
  std::string offlinePrivateKey() const override { return onlinePrivateKey(); }
};
