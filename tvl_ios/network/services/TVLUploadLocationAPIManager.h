// The position upload ("interface=User&api=updateCoordinate"): sends the signed-in user's id and
// the stored device position in the map kit's coordinates ("userID", "lat", "lng"). It is its
// own parameter source, validator (everything accepted) and delegate (the answer is not used).
// A failed answer's "msg" shows as a toast on the window. The location service owns one; the
// screens that end a login or an activation send the shared one. Same threads as
// RTAPIBaseManager.
#pragma once

#include <memory>
#include <string>

#include "tvl_ios/network/request/RTAPIBaseManager.h"

class TVLUploadLocationAPIManager : public RTAPIBaseManager,
                                    public RTAPIManagerValidator,
                                    public RTAPIManagerParamSourceDelegate,
                                    public RTAPIManagerApiCallBackDelegate {
 public:
  static std::shared_ptr<TVLUploadLocationAPIManager> create();
  // The process-wide one. Thread-safe.
  static std::shared_ptr<TVLUploadLocationAPIManager> shareUploadLocationAPIManager();

  std::string methodName() const override { return "interface=User&api=updateCoordinate"; }
  std::string serviceType() const override { return kAIFServiceTvl; }
  RTAPIRequestMethod requestType() const override { return RTAPIRequestMethodPOST; }
  base::Value paramsForApi(RTAPIBaseManager& manager) override;
  bool isCorrectWithParamsData(RTAPIBaseManager&, const base::Value&) override { return true; }
  bool isCorrectWithCallBackData(RTAPIBaseManager&, const base::Value&) override { return true; }
  void managerCallAPIDidSuccess(RTAPIBaseManager&) override {}
  void managerCallAPIDidFailed(RTAPIBaseManager&) override {}
  void beforePerformFailWithResponse(const AIFURLResponsePtr& response) override;
};
