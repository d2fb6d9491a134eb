// The version check ("interface=base&api=versionUpdate"): the newest client version the server
// offers, and whether updating is pressing. Its parameter source and delegate is the
// application delegate. Every parameter set and answer is accepted; the answer's "data" is kept
// when it is a dictionary. A failure is only written to the console. Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLVersionUpdateManager : public RTAPIBaseManager, public RTAPIManagerValidator {
 public:
  static std::shared_ptr<TVLVersionUpdateManager> create();

  TVLVersionUpdateManager();
  ~TVLVersionUpdateManager() override;

  // Null until an answer carried a "data" dictionary.
  const base::Value& data() const { return *data_; }

  std::string methodName() const override { return "interface=base&api=versionUpdate"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  // Prints the answer and skips the base hook.
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;

 private:
  std::unique_ptr<base::Value> data_;
};

// What the version answer asks of the user.
enum class TVLVersionOffer { kNone, kUpdate, kPressingUpdate };

// Compares the running version with the answer's "data" ("version" as text, "mustDo"): an offer
// when the remote version is newer, component by component (2.1 is newer than 2.0.1).
TVLVersionOffer TVLVersionOfferFor(const base::Value& data, const std::string& localVersion);
