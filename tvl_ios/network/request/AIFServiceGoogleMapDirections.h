// The public map-directions web API; its address is the "map_directions.address" setting.
// No endpoint of the application uses it. Thread-safe.
#pragma once

#include "tvl_ios/network/request/AIFService.h"

class AIFServiceGoogleMapDirections : public AIFService {
 public:
  bool isOnline() const override { return true; }
  std::string onlineApiBaseUrl() const override;
  std::string offlineApiBaseUrl() const override { return onlineApiBaseUrl(); }
  std::string onlineApiVersion() const override { return "directions/json"; }
  std::string offlineApiVersion() const override { return onlineApiVersion(); }
  std::string onlinePublicKey() const override { return ""; }
  std::string offlinePublicKey() const override { return onlinePublicKey(); }
  std::string onlinePrivateKey() const override { return ""; }
  std::string offlinePrivateKey() const override { return onlinePrivateKey(); }
};
