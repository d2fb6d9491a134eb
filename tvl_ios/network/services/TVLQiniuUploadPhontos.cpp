/*
 * Uploads JPEG images to a cloud store: one token is requested from the server per image, and the
 * puts start only after every token has arrived. A Call holds one request's images, tokens and
 * completion, and waiting_ holds the Call still waiting for tokens. Public calls hop to the main
 * thread, where a new call ends any earlier waiting one. A single image is put on a background
 * thread that blocks until the put answers. Several images are put in parallel, and a dispatch
 * group reports them back on the main thread.
 */
#include "tvl_ios/network/services/TVLQiniuUploadPhontos.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/base/dispatch_group.h"
#include "platform/base/global_queue.h"
#include "platform/base/main_thread.h"
#include "platform/base/run_loop.h"
#include "platform/base/semaphore.h"
#include "platform/base/value_readers.h"
#include "platform/kits/upload/upload_manager.h"
#include "tvl_ios/ToolModles/Error/log.log/TVLLog.h"
#include "tvl_ios/session/TVLUserPassport.h"

namespace {

// How long past the put's own time-out a single upload's thread waits at most, should the
// put's completion never reach it.
constexpr double kWaitMarginSeconds = 5;

// Built once per UpLoadPhotos, so the user id is read at that moment and shared by every put of
// the call.
kits::UploadOption uploadOption() {
  kits::UploadOption option;
  option.mimeType = "image/jpeg";
  option.params["x:userID"] = TVLUserPassport::getUserID();
  option.checkCrc = true;
  return option;
}

// The stored address in a put's answer; nullopt when the put failed or named none.
std::optional<std::string> storedAddress(const kits::UploadResponseInfo& info,
                                         const base::Value& response) {
  // A failed answer gives no address even if it carries data.store.
  if (!info.isOK()) return std::nullopt;
  // The address is the string at data.store; a non-string or empty value counts as no address.
  const base::Value& store = base::member(base::member(response, "data"), "store");
  if (!base::isNonEmptyString(store)) return std::nullopt;
  return store.get<std::string>();
}

// The put takes its body as a string, so the bytes are copied into one.
std::string bytes(const std::vector<uint8_t>& data) {
  return std::string(data.begin(), data.end());
}

}  // namespace

// State of one request, shared between the main-thread token handling and the background puts;
// tokens[i] is used for images[i], in the order the tokens arrive.
struct TVLQiniuUploadPhontos::Call {
  bool isMore = false;
  std::vector<std::vector<uint8_t>> images;
  CompleteBlock completeBlock;
  CompletedBlock completedBlock;
  std::vector<std::string> tokens;

  // Calls the completion of its kind. REQUIRES: main thread; called once.
  void finish(bool ok, const std::vector<std::string>& addresses) const {
    if (isMore) {
      if (completedBlock) completedBlock(ok, addresses);
    } else if (completeBlock) {
      // For example, (true, {"a","b"}) gives (true, "a"), and (false, {"a"}) gives (false, "").
      completeBlock(ok, ok && !addresses.empty() ? addresses.front() : "");
    }
  }
};

std::shared_ptr<TVLQiniuUploadPhontos> TVLQiniuUploadPhontos::create() {
  // The constructor is private, so make_shared cannot reach it; shared ownership is needed for
  // shared_from_this in the public calls.
  return std::shared_ptr<TVLQiniuUploadPhontos>(new TVLQiniuUploadPhontos);
}

TVLQiniuUploadPhontos::~TVLQiniuUploadPhontos() = default;

void TVLQiniuUploadPhontos::qiNiuUpLoadPhoto(std::vector<uint8_t> imageData, const std::string&,
                                             CompleteBlock complete) {
  auto call = std::make_shared<Call>();
  call->images.push_back(std::move(imageData));
  call->completeBlock = std::move(complete);
  // Posting to the main thread keeps the completion out of the caller's stack and holds the
  // uploader alive until begin runs.
  base::dispatchMain([self = shared_from_this(), call] { self->begin(call); });
}

void TVLQiniuUploadPhontos::qiNiuUpLoadPhotos(std::vector<std::vector<uint8_t>> imageDatas,
                                              const std::string&, CompletedBlock complete) {
  auto call = std::make_shared<Call>();
  call->isMore = true;
  call->images = std::move(imageDatas);
  call->completedBlock = std::move(complete);
  base::dispatchMain([self = shared_from_this(), call] { self->begin(call); });
}

std::shared_ptr<TVLGetTokenAPIManager> TVLQiniuUploadPhontos::tokenManager() {
  TVL_ASSERT_MAIN_THREAD();
  if (!tokenManager_) {
    tokenManager_ = TVLGetTokenAPIManager::create();
    // Weak references, so the token manager never keeps the uploader alive.
    tokenManager_->setDelegate(weak_from_this());
    tokenManager_->setParamSource(weak_from_this());
  }
  return tokenManager_;
}

bool TVLQiniuUploadPhontos::isMore() const {
  return waiting_ && waiting_->isMore;
}

void TVLQiniuUploadPhontos::begin(const std::shared_ptr<Call>& call) {
  TVL_ASSERT_MAIN_THREAD();
  // The earlier call's outstanding token requests are cancelled before it is failed, so their
  // answers cannot be counted for the new call.
  if (auto earlier = std::exchange(waiting_, nullptr)) {
    tokenManager()->cancelAllRequests();
    earlier->finish(false, {});
  }
  // Only a multi-image call can get here with no images; it finishes at once without any request.
  if (call->images.empty()) {
    call->finish(true, {});
    return;
  }
  waiting_ = call;
  // The loop re-checks waiting_, so if a token answer ends this call while requests are still
  // being sent, no more requests are made.
  for (size_t i = 0; i < call->images.size() && waiting_ == call; ++i) {
    tokenManager()->loadData();
  }
}

void TVLQiniuUploadPhontos::tokenArrived(const std::string& token) {
  TVL_ASSERT_MAIN_THREAD();
  // Answers arriving when no call waits, such as after a cancel, are dropped.
  std::shared_ptr<Call> call = waiting_;
  if (!call) return;
  if (token.empty()) {
    // One missing token fails the whole call; the other token requests are not needed.
    waiting_ = nullptr;
    tokenManager()->cancelAllRequests();
    call->finish(false, {});
    return;
  }
  call->tokens.push_back(token);
  // With three images, the first two tokens only accumulate; the third starts the puts.
  if (call->tokens.size() < call->images.size()) return;
  // Cleared before the puts, so a later call no longer cancels this one.
  waiting_ = nullptr;
  UpLoadPhotos(call);
}

void TVLQiniuUploadPhontos::UpLoadPhotos(const std::shared_ptr<Call>& call) {
  kits::UploadOption option = uploadOption();
  if (!call->isMore) {
    base::dispatchGlobal([call, option] {
      base::Semaphore done;
      kits::UploadManager manager;
      // With a 30 s put time-out, the thread blocks for 35 s at most.
      double wait = manager.configuration().timeoutSeconds + kWaitMarginSeconds;
      manager.putData(
          bytes(call->images.front()), "", call->tokens.front(),
          [call, done](const kits::UploadResponseInfo& info, const std::string&,
                       const base::Value& response) {
            std::optional<std::string> address = storedAddress(info, response);
            if (address) {
              call->finish(true, {*address});
            } else {
              call->finish(false, {});
            }
            done.signal();
          },
          option);
      // Returns on the completion's signal or on the time-out; the manager lives until this lambda
      // returns.
      done.waitFor(wait);
    });
    return;
  }

  // One slot per image, so addresses keep the images' order whatever order the puts finish in.
  auto results = std::make_shared<std::vector<std::optional<std::string>>>(call->images.size());
  base::DispatchGroup group;
  for (size_t i = 0; i < call->images.size(); ++i) {
    group.enter();
    base::dispatchGlobal([call, option, results, group, i] {
      kits::UploadManager().putData(
          bytes(call->images[i]), "", call->tokens[i],
          [results, group, i](const kits::UploadResponseInfo& info, const std::string&,
                              const base::Value& response) {
            (*results)[i] = storedAddress(info, response);
            group.leave();
          },
          option);
    });
  }
  // Runs on the main thread once every entered put has left. For example, if 2 of 3 succeed, the
  // result is (false, the two addresses in order).
  group.notify(base::DispatchQueue::main(), [call, results] {
    std::vector<std::string> addresses;
    for (const auto& address : *results) {
      if (address) addresses.push_back(*address);
    }
    call->finish(addresses.size() == results->size(), addresses);
  });
}

void TVLQiniuUploadPhontos::managerCallAPIDidSuccess(RTAPIBaseManager& manager) {
  // Also rejects every manager while tokenManager_ is still null.
  if (&manager != tokenManager_.get()) return;
  tokenArrived(tokenManager_->latestToken());
}

void TVLQiniuUploadPhontos::managerCallAPIDidFailed(RTAPIBaseManager& manager) {
  if (&manager != tokenManager_.get()) return;
  // Logs the failing method's name before failing the waiting call.
  TVLLog::info("失败：\n%@", manager.methodName());
  tokenArrived("");
}

base::Value TVLQiniuUploadPhontos::paramsForApi(RTAPIBaseManager&) {
  return base::Value::object();
}
