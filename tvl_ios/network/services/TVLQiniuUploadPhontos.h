// Puts JPEG images into the cloud store and hands back their stored addresses, which the caller
// then sends to the application server. Each image needs a token from the server
// (TVLGetTokenAPIManager, one request per image); the bytes go through the cloud-upload client
// with the MIME type "image/jpeg", a CRC check and "x:userID" (the signed-in user, "" when
// nobody is).
//
// Every call completes exactly once, on the main thread, never inside the call:
//   - one image: (true, its address), or (false, "") when the token or the put failed;
//   - several images: (true, every address in the order the images were given) when all
//     succeeded, else (false, the addresses that did succeed, in the order given). A failed
//     token request ends the call at once: nothing is put and the list is empty. An empty
//     list of images completes with (true, {}) and asks for nothing.
// Callers must read the flag: an address list shorter than the images is a partial failure.
//
// One call at a time: a call made while an earlier one still waits for its tokens ends the
// earlier one with (false, ...) first; puts already under way finish on their own. A call whose
// uploader is released while it waits for its tokens never completes.
//
// The calls may be made on any thread; the token requests are sent from the main thread, and a
// single image's put waits on a background thread until the put's own time-out at most.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tvl_ios/network/request/RTAPIManagerProtocols.h"
#include "tvl_ios/network/services/TVLGetTokenAPIManager.h"

class TVLQiniuUploadPhontos : public RTAPIManagerApiCallBackDelegate,
                              public RTAPIManagerParamSourceDelegate,
                              public std::enable_shared_from_this<TVLQiniuUploadPhontos> {
 public:
  using CompleteBlock = std::function<void(bool ok, const std::string& address)>;
  using CompletedBlock = std::function<void(bool ok, const std::vector<std::string>& addresses)>;

  static std::shared_ptr<TVLQiniuUploadPhontos> create();
  ~TVLQiniuUploadPhontos() override;

  // `key` is not used: the store names the objects.
  void qiNiuUpLoadPhoto(std::vector<uint8_t> imageData, const std::string& key,
                        CompleteBlock complete);
  void qiNiuUpLoadPhotos(std::vector<std::vector<uint8_t>> imageDatas, const std::string& key,
                         CompletedBlock complete);

  // Created on first use, with this uploader as its delegate and parameter source.
  // REQUIRES: main thread.
  std::shared_ptr<TVLGetTokenAPIManager> tokenManager();
  // Whether the call waiting for tokens is a multi-image one. REQUIRES: main thread.
  bool isMore() const;

  // The token manager's answers; any other manager is ignored.
  void managerCallAPIDidSuccess(RTAPIBaseManager& manager) override;
  void managerCallAPIDidFailed(RTAPIBaseManager& manager) override;
  // No parameters.
  base::Value paramsForApi(RTAPIBaseManager& manager) override;

 private:
  struct Call;

  TVLQiniuUploadPhontos() = default;

  // Starts `call` on the main thread: one token request per image.
  void begin(const std::shared_ptr<Call>& call);
  // A token answer for the waiting call; "" for a failed one.
  void tokenArrived(const std::string& token);
  // Starts the puts of `call`, whose tokens are all there.
  void UpLoadPhotos(const std::shared_ptr<Call>& call);

  std::shared_ptr<TVLGetTokenAPIManager> tokenManager_;
  // The call waiting for its tokens; null once its puts have started or it has ended.
  std::shared_ptr<Call> waiting_;
};
