// The contacts endpoints of the "User" module. Both are POSTs the owning screen gives the
// parameters to ("userID", and "contactID" for a deletion); neither shows a message of a failed
// list, and the screen decides what the user sees.
//
// TVLLinkmanListAPIManager, "interface=User&api=LinkmanList": pages of 100 contact records
// ("data" is the list), answers cached. Only a dictionary answer counts; an answer whose "data"
// is not a list empties contactsList() and leaves noMoreData() as it was. A failure is logged.
// contactsList() is the one list of the rows shown: the screen removes a deleted row from it,
// so a later page cannot bring the row back.
//
// TVLDeleteLinkmanAPIManager, "interface=User&api=DeleteLinkman": keeps nothing and accepts any
// answer; a success logs "data", a refusal with a message shows it in an alert with "Ok".
//
// Same threads as RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIPagedManager.h"
#include "tvl_ios/network/request/TVLAnswerValidators.h"

class TVLLinkmanListAPIManager : public RTAPIPagedManager, public TVLDictionaryAnswerValidator {
 public:
  static constexpr int kPageSize = 100;

  static std::shared_ptr<TVLLinkmanListAPIManager> create() {
    return makeManager<TVLLinkmanListAPIManager>();
  }

  std::string methodName() const override { return "interface=User&api=LinkmanList"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  bool shouldCache() const override { return true; }
  int pageSize() const override { return kPageSize; }

  const base::Value& contactsList() const { return rows(); }
  base::Value& contactsList() { return mutableRows(); }

  base::Value pageRows() override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};

class TVLDeleteLinkmanAPIManager : public RTAPIBaseManager, public TVLAnyAnswerValidator {
 public:
  static std::shared_ptr<TVLDeleteLinkmanAPIManager> create() {
    return makeManager<TVLDeleteLinkmanAPIManager>();
  }

  std::string methodName() const override { return "interface=User&api=DeleteLinkman"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  void cleanData() override {}

  void beforePerformSuccessWithResponse(const AIFURLResponsePtr& response) override;
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
