// The cloud object-store client: puts bytes into the store with a token the application server
// issued, as one multipart/form-data POST to the upload address over platform/net. Fields:
// "token", "key" (when given), the option's "x:" variables, "crc32" (when checked) and "file".
//
// Every put completes exactly once, on the main loop and never inside putData: with the store's
// answer dictionary on success, or with an error and a null answer (no bytes, no token, a
// refused or unreadable answer, a failed transfer, or the configuration's time-out, which is
// real time). The completion does not keep the manager alive, nor does the put need it to.
//
// Thread-safe: puts may start on any thread, several at once.
#pragma once

#include <functional>
#include <string>

#include "platform/base/value.h"
#include "platform/kits/upload/upload_option.h"
#include "platform/kits/upload/upload_response_info.h"

namespace kits {

struct UploadConfiguration {
  // Where puts are POSTed.
  std::string uploadAddress;
  // Real seconds a whole put may take; 0 or less means the default, 30.
  double timeoutSeconds = 30;

  // From the settings "upload.address" and "upload.timeout_seconds".
  static UploadConfiguration defaultConfiguration();
};

class UploadManager {
 public:
  // `key` is the key given to the put; `response` is the answer dictionary, null on failure.
  using Completion = std::function<void(const UploadResponseInfo& info, const std::string& key,
                                        const base::Value& response)>;

  // With the default configuration.
  UploadManager();
  explicit UploadManager(UploadConfiguration configuration);

  const UploadConfiguration& configuration() const { return configuration_; }

  // Puts `data` under `key` (empty: the store names it). `completion` may be empty.
  void putData(std::string data, const std::string& key, const std::string& token,
               Completion completion, const UploadOption& option = {}) const;

 private:
  UploadConfiguration configuration_;
};

}  // namespace kits
