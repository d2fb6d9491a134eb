// A service definition: where a server lives (base address, version) and its keys, online and
// offline. AIFServiceProtocal is what a concrete service answers; AIFService picks the online or
// the offline value by isOnline(). Service objects are immutable after creation; thread-safe.
#pragma once

#include <string>

class AIFServiceProtocal {
 public:
  virtual ~AIFServiceProtocal() = default;

  virtual bool isOnline() const = 0;
  virtual std::string onlineApiBaseUrl() const = 0;
  virtual std::string offlineApiBaseUrl() const = 0;
  virtual std::string onlineApiVersion() const = 0;
  virtual std::string offlineApiVersion() const = 0;
  virtual std::string onlinePublicKey() const = 0;
  virtual std::string offlinePublicKey() const = 0;
  virtual std::string onlinePrivateKey() const = 0;
  virtual std::string offlinePrivateKey() const = 0;
};

class AIFService : public AIFServiceProtocal {
 public:
  std::string apiBaseUrl() const { return isOnline() ? onlineApiBaseUrl() : offlineApiBaseUrl(); }
  std::string apiVersion() const { return isOnline() ? onlineApiVersion() : offlineApiVersion(); }
  std::string publicKey() const { return isOnline() ? onlinePublicKey() : offlinePublicKey(); }
  std::string privateKey() const { return isOnline() ? onlinePrivateKey() : offlinePrivateKey(); }
};
