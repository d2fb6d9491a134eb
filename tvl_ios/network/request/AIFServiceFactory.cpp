/*
 * A process-wide factory keeps one service per known identifier behind a mutex.
 * serviceWithIdentifier returns the kept object, or creates one through newServiceWithIdentifier
 * and keeps it.
 */
#include "tvl_ios/network/request/AIFServiceFactory.h"

#include "tvl_ios/network/request/AIFServiceGoogleMapDirections.h"
#include "tvl_ios/network/request/AIFServiceTvl.h"

AIFServiceFactory& AIFServiceFactory::sharedInstance() {
  static AIFServiceFactory* factory = new AIFServiceFactory;
  return *factory;
}

std::shared_ptr<AIFService> AIFServiceFactory::serviceWithIdentifier(
    const std::string& identifier) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = serviceStorage_.find(identifier);
  if (it != serviceStorage_.end()) return it->second;
  // Creation happens while the lock is held, so two racing first calls for one identifier still
  // share one object.
  std::shared_ptr<AIFService> service = newServiceWithIdentifier(identifier);
  // An unknown identifier is never kept, so each lookup tries again and returns nullptr again.
  if (service) serviceStorage_.emplace(identifier, service);
  return service;
}

std::shared_ptr<AIFService> AIFServiceFactory::newServiceWithIdentifier(
    const std::string& identifier) {
  if (identifier == kAIFServiceTvl) return std::make_shared<AIFServiceTvl>();
  if (identifier == kAIFServiceGoogleMapAPIDirections) {
    return std::make_shared<AIFServiceGoogleMapDirections>();
  }
  return nullptr;
}
