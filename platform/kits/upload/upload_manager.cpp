/*
 * Sends a put as one multipart POST and reports how it ended. putData checks the bytes and the
 * token, buildForm assembles the fields (adding a zlib CRC-32 when asked), net::postMultipart
 * sends them, and interpret turns the finished operation into an UploadResponseInfo plus the
 * answer dictionary. A single `finish` closure records the elapsed steady-clock time and calls the
 * caller's completion. It serves both a put refused up front, which is posted to the main loop,
 * and one the network answered. The manager reads only its configuration during a put.
 */
#include "platform/kits/upload/upload_manager.h"

#include <zlib.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/base/run_loop.h"
#include "platform/base/settings.h"
#include "platform/base/value_readers.h"
#include "platform/net/data_transfer.h"
#include "platform/net/multipart_form.h"

namespace kits {
namespace {

using Clock = std::chrono::steady_clock;

Error uploadError(int code, std::string message) {
  return Error{kUploadErrorDomain, code, std::move(message)};
}

// Gives the decimal CRC-32 of the bytes. They are fed to zlib in pieces of at most 2^30 bytes
// because its length parameter is a 32-bit uInt. A 3 GiB buffer goes in as three 1 GiB calls
// chained through `crc`, which gives the same value as a single call.
std::string crc32Text(const std::string& data) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
  size_t left = data.size();
  while (left > 0) {  // zlib takes 32-bit lengths
    uInt chunk = left > (1u << 30) ? (1u << 30) : static_cast<uInt>(left);
    crc = ::crc32(crc, bytes, chunk);
    bytes += chunk;
    left -= chunk;
  }
  return std::to_string(crc);
}

// Fields are added in the order token, key, the "x:" variables, crc32, then the file part. The
// file part is named after the key, or "file" when the store is to name the object.
net::MultipartForm buildForm(std::string data, const std::string& key, const std::string& token,
                             const UploadOption& option) {
  net::MultipartForm form;
  form.addField("token", token);
  if (!key.empty()) form.addField("key", key);
  for (const auto& [name, value] : option.params) {
    if (name.starts_with("x:")) form.addField(name, value);
  }
  // The CRC is taken before `data` is moved into the file part below, so these two steps cannot
  // swap.
  if (option.checkCrc) form.addField("crc32", crc32Text(data));
  std::string type = option.mimeType.empty() ? "application/octet-stream" : option.mimeType;
  form.addFile("file", key.empty() ? "file" : key, std::move(type), std::move(data));
  return form;
}

// What the store's answer means. `response` is set only on success.
UploadResponseInfo interpret(const net::HttpOperation& operation, base::Value& response) {
  UploadResponseInfo info;
  info.statusCode = operation.response().statusCode;
  const auto& netError = operation.error();
  // A time-out is checked first, so it wins over any status or body that did arrive.
  if (netError && netError->code == net::kErrorTimedOut) {
    info.error = uploadError(kUploadErrorTimedOut, "the upload timed out");
    return info;
  }
  auto answer = base::parseJson(operation.responseData());
  // A non-zero httpStatus marks a reply outside 2xx, and the store's JSON "error" string becomes
  // the message. For example, 401 with {"error":"bad token"} gives "bad token", and 413 with an
  // empty body gives "the store answered 413".
  if (netError && netError->httpStatus != 0) {
    std::string message = answer ? base::stringValue(*answer, "error") : "";
    if (message.empty()) message = "the store answered " + std::to_string(netError->httpStatus);
    info.error = uploadError(kUploadErrorServerRefused, message);
    return info;
  }
  if (netError) {
    info.error = uploadError(kUploadErrorNetwork,
                             netError->message + " (" + std::to_string(netError->code) + ")");
    return info;
  }
  // Reached only for a 2xx reply. Anything but a JSON object, including an empty body, counts as a
  // bad answer.
  if (!answer || !answer->is_object()) {
    info.error = uploadError(kUploadErrorBadAnswer, "the store's answer is not a dictionary");
    return info;
  }
  response = std::move(*answer);
  return info;
}

}  // namespace

UploadConfiguration UploadConfiguration::defaultConfiguration() {
  const auto& settings = base::Settings::shared();
  UploadConfiguration configuration;
  configuration.uploadAddress = settings.string("upload.address");
  configuration.timeoutSeconds = settings.real("upload.timeout_seconds", 30);
  return configuration;
}

UploadManager::UploadManager() : UploadManager(UploadConfiguration::defaultConfiguration()) {}

UploadManager::UploadManager(UploadConfiguration configuration)
    : configuration_(std::move(configuration)) {}

void UploadManager::putData(std::string data, const std::string& key, const std::string& token,
                            Completion completion, const UploadOption& option) const {
  Clock::time_point started = Clock::now();
  double timeout = configuration_.timeoutSeconds > 0 ? configuration_.timeoutSeconds : 30;
  // The closure copies the key and start time, so the completion still gets the key after the
  // caller's string is gone. The duration covers refusals and transfers alike.
  auto finish = [completion = std::move(completion), key, started](UploadResponseInfo info,
                                                                   const base::Value& response) {
    info.duration = std::chrono::duration<double>(Clock::now() - started).count();
    if (completion) completion(info, key, response);
  };

  // Both checks run and the token check comes last, so with no bytes and no token the error is
  // kUploadErrorInvalidToken.
  std::optional<Error> refusal;
  if (data.empty()) refusal = uploadError(kUploadErrorInvalidArgument, "no data to upload");
  if (token.empty()) refusal = uploadError(kUploadErrorInvalidToken, "no upload token");
  if (refusal) {
    // Posted to main even though the put is refused at once, so the completion never runs inside
    // putData. The info carries status 0 and the answer is null.
    base::dispatchMain([finish = std::move(finish), refusal = std::move(*refusal)] {
      finish(UploadResponseInfo{.error = refusal}, base::Value());
    });
    return;
  }

  // The operation runs exactly one completion on main unless cancelled, and nothing cancels
  // it but a simulated relaunch; its own whole-transfer limit is the put's time-out.
  net::postMultipart(
      configuration_.uploadAddress, buildForm(std::move(data), key, token, option),
      [finish = std::move(finish)](net::HttpOperation& operation) {
        base::Value response;
        UploadResponseInfo info = interpret(operation, response);
        finish(std::move(info), response);
      },
      timeout);
}

}  // namespace kits
