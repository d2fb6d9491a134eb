// Hands out one service object per identifier for the whole process. Thread-safe.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tvl_ios/network/request/AIFService.h"
#include "tvl_ios/network/request/AIFServiceIdentifiers.h"

class AIFServiceFactory {
 public:
  static AIFServiceFactory& sharedInstance();

  AIFServiceFactory(const AIFServiceFactory&) = delete;
  AIFServiceFactory& operator=(const AIFServiceFactory&) = delete;

  // The service of `identifier`, created and kept on first use; nullptr (and nothing kept) for
  // an identifier the factory does not know.
  std::shared_ptr<AIFService> serviceWithIdentifier(const std::string& identifier);
  // A new service of `identifier`; nullptr for an unknown one.
  static std::shared_ptr<AIFService> newServiceWithIdentifier(const std::string& identifier);

 private:
  AIFServiceFactory() = default;

  std::mutex mu_;
  std::map<std::string, std::shared_ptr<AIFService>> serviceStorage_;
};
